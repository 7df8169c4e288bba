#pragma once

#include "engine/di/Installer.h"

namespace game::Inventory {

// Binds the inventory service and the item picker to their interfaces and themselves, and the bar's
// picture configs (item pictures, state frames), for the game scene's container.
class InventoryInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Inventory
