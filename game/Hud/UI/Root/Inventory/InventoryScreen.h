#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/json/Fields.h"
#include "engine/ui/Button.h"
#include "game/Hud/UI/Root/Inventory/InventoryView.h"

namespace game::UI::Root::Inventory {

// The inventory part of the main screen: the inventory button and the bar. It reports the bar visible
// before the show animation and hidden after the hide animation (before it for the weapon cell alone).
class InventoryScreen final : public engine::Component {
    ENGINE_COMPONENT(InventoryScreen)

public:
    using Done = InventoryView::Done;

    void ShowInventory(bool withWeaponCell, Done done = {});
    void HideInventoryAndInvokeUIChangeEvent(bool withWeaponCell, Done done = {});
    void ShowWeaponCell(Done done = {});
    void HideWeaponCell(Done done = {});

    bool InventoryVisible = false;

    engine::Event<bool>& InventoryVisibilityChanged() noexcept { return _inventoryVisibilityChanged; }
    engine::Event<>& OnInventoryButtonClicked() noexcept { return _onInventoryButtonClicked; }
    engine::Transform* InventoryButtonTransform() const;
    InventoryView* View() const { return _inventoryView.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    ENGINE_FIELDS(InventoryScreen);

private:
    void HandleButtonClick();

    engine::Ref<engine::ui::Button> _inventoryButton;
    engine::Ref<InventoryView> _inventoryView;
    engine::Event<bool> _inventoryVisibilityChanged;
    engine::Event<> _onInventoryButtonClicked;
    // Counts show and hide requests, so that a hide cut short reports nothing.
    int _request = 0;
};

}  // namespace game::UI::Root::Inventory
