#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "game/Hud/UI/Root/Inventory/InventoryView.h"

namespace game::Screens {

// Gives the inventory bar its controller, made at once in a sub-container holding it. Sits on the root
// of the screen that holds it.
class InventoryViewControllerInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(InventoryViewControllerInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(InventoryViewControllerInstaller);

private:
    void InstallDeps(engine::DiContainer& container);

    engine::Ref<UI::Root::Inventory::InventoryView> _inventoryView;
};

}  // namespace game::Screens
