#pragma once

#include "engine/core/Component.h"

namespace game::UI::Root::Inventory {

// The inventory bar's view. Stand-in until the game screens exist: the class the UI raycaster finds.
class InventoryView final : public engine::Component {
    ENGINE_COMPONENT(InventoryView)
};

}  // namespace game::UI::Root::Inventory
