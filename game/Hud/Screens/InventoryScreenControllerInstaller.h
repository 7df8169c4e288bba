#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Inventory/InventoryScreen.h"

namespace game::Screens {

// Gives the inventory part of the main screen its controller, made at once in a sub-container holding it.
// Sits on the root of the screen that holds it.
class InventoryScreenControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(InventoryScreenControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(InventoryScreenControllerInstaller);

private:
    void InstallDeps(engine::DiContainer& container);

    engine::Ref<UI::Root::Inventory::InventoryScreen> _inventoryScreen;
};

}  // namespace game::Screens
