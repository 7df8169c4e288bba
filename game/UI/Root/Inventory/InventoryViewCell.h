#pragma once

#include "engine/core/Component.h"

namespace game::UI::Root::Inventory {

// One cell of the inventory bar. Stand-in until the game screens exist: the class the UI raycaster
// finds.
class InventoryViewCell final : public engine::Component {
    ENGINE_COMPONENT(InventoryViewCell)
};

}  // namespace game::UI::Root::Inventory
