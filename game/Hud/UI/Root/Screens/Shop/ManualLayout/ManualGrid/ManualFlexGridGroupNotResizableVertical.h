#pragma once

#include <vector>
#include "engine/json/Fields.h"

#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/AbstractManualLayout.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/Padding.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid {

// Children of one row height filled into rows from the left, wrapping when the width is used up. The
// group keeps its width (unless allowed to widen for a child that alone does not fit) and takes its
// rows' height. Children keep the anchors and pivot of the template.
class ManualFlexGridGroupNotResizableVertical final : public AbstractManualLayout {
public:
    ENGINE_COMPONENT(ManualFlexGridGroupNotResizableVertical)

    ENGINE_FIELDS(ManualFlexGridGroupNotResizableVertical);
    void Recalculate() override;

    void SetPaddings(const Padding& value) noexcept { m_paddings = value; }
    void SetCellHeight(float value) noexcept { m_cellHeight = value; }
    void SetSpacing(const engine::Vector2& value) noexcept { m_spacing = value; }
    void SetAllowWidthResize(bool value) noexcept { m_allowWidthResize = value; }

private:
    Padding m_paddings;
    float m_cellHeight = 0.0f;
    engine::Vector2 m_spacing;
    bool m_allowWidthResize = false;
    std::vector<engine::ui::RectTransform*> m_transformsToLayout;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid
