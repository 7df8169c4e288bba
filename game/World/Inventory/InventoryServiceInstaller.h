#pragma once

#include "engine/di/Installer.h"

namespace game::Inventory {

// Binds the inventory repository, the inventory service and the item picker, each once, to their
// interfaces and themselves (created eagerly), for the game scene's container.
class InventoryServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Inventory
