#pragma once

#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/AbstractManualLayoutGroup.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup {

// A list from the top down: each child hangs from the group's top edge below the previous one; the
// group takes the widest child's width and the children's total height, with paddings and spacing.
// Stretched elements are measured at width 0 and then take the group's width.
class ManualVerticalLayoutGroup final : public AbstractManualLayoutGroup {
public:
    ENGINE_COMPONENT(ManualVerticalLayoutGroup)

    void Recalculate() override;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup
