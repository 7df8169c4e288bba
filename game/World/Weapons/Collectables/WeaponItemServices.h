#pragma once

#include "engine/core/Component.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/World/Inventory/IInventoryService.h"

namespace game::Weapons::Collectables {

// Beside a weapon item: the services it keeps its shots and hears the inventory with (its carriable base
// takes the container's other services).
class WeaponItemServices final
    : public engine::Uses<Core::Services::Saving::ISavingService, Inventory::IInventoryService>,
      public engine::Component {
    ENGINE_COMPONENT(WeaponItemServices)

public:
    Core::Services::Saving::ISavingService* Saving() const {
        return Get<Core::Services::Saving::ISavingService>().get();
    }
    Inventory::IInventoryService* Inventory() const { return Get<Inventory::IInventoryService>().get(); }
};

}  // namespace game::Weapons::Collectables
