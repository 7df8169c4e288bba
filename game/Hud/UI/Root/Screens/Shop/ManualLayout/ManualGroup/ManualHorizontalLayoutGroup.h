#pragma once

#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/AbstractManualLayoutGroup.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup {

// A row from the left: each child follows the previous one; the group takes the children's total
// width and the tallest child's height, with paddings and spacing. Across the row a child sits at the
// bottom edge (Start, raised by the bottom padding), the middle (Center) or the top edge (End, lowered
// by the top padding). Stretched elements then take the group's height.
class ManualHorizontalLayoutGroup final : public AbstractManualLayoutGroup {
public:
    ENGINE_COMPONENT(ManualHorizontalLayoutGroup)

    void Recalculate() override;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup
