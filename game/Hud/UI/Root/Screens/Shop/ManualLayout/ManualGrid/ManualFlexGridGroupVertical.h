#pragma once

#include <vector>
#include "engine/json/Fields.h"

#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/AbstractManualLayout.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/Padding.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid {

// Children of any size filled into columns from the top down; a child that does not fit in the
// remaining height starts a new column to the right. The group keeps its height and takes the columns'
// width. A child with a ManualLayoutElement that is not ignored is not supported (std::logic_error).
class ManualFlexGridGroupVertical final : public AbstractManualLayout {
public:
    ENGINE_COMPONENT(ManualFlexGridGroupVertical)

    ENGINE_FIELDS(ManualFlexGridGroupVertical);
    void Recalculate() override;

    void SetPaddings(const Padding& value) noexcept { m_paddings = value; }
    void SetSpacing(const engine::Vector2& value) noexcept { m_spacing = value; }

private:
    Padding m_paddings;
    engine::Vector2 m_spacing;
    std::vector<engine::ui::RectTransform*> m_transformsToLayout;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid
