#pragma once

#include <vector>
#include "engine/json/Fields.h"

#include "engine/core/Ref.h"
#include "engine/json/EnumNames.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/AbstractManualLayout.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup {

// Spreads its children evenly over its width (or its height, from the bottom up): n children are
// anchored at 1/(n+1), 2/(n+1)... of the group and centred on their anchor; sizes stay.
class ManualExpandingGroup final : public AbstractManualLayout {
public:
    ENGINE_COMPONENT(ManualExpandingGroup)

    enum class Orientation { Horizontal = 0, Vertical = 1 };
    ENGINE_MEMBER_ENUM_NAMES(Orientation, Horizontal, Vertical);

    ENGINE_FIELDS(ManualExpandingGroup);
    void Recalculate() override;

    void SetOrientation(Orientation orientation) noexcept { m_orientation = orientation; }

private:
    Orientation m_orientation = Orientation::Horizontal;
    std::vector<engine::ui::RectTransform*> m_transformsToRecalculate;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup
