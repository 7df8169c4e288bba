/*
 * Connects the inventory button and the bar to the rest of the screen through two events, one for
 * clicks and one for visibility. Show and hide calls go on to InventoryView, which runs the
 * callback when its animation ends; without a view the callback runs at once. A request counter,
 * raised before the view is called, lets an interrupted hide see that it is out of date.
 */
#include "game/Hud/UI/Root/Inventory/InventoryScreen.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Inventory {

void InventoryScreen::OnEnable() {
    if (engine::ui::Button* button = _inventoryButton.Get()) {
        button->OnClick().Add(this, &InventoryScreen::HandleButtonClick);
    }
}

// Mirrors OnEnable, so repeated enabling does not stack up click subscriptions.
void InventoryScreen::OnDisable() {
    if (engine::ui::Button* button = _inventoryButton.Get()) {
        button->OnClick().Remove(this, &InventoryScreen::HandleButtonClick);
    }
}

void InventoryScreen::HandleButtonClick() {
    _onInventoryButtonClicked();
}

engine::Transform* InventoryScreen::InventoryButtonTransform() const {
    engine::ui::Button* button = _inventoryButton.Get();
    return button ? &button->GetTransform() : nullptr;
}

void InventoryScreen::ShowInventory(bool withWeaponCell, Done done) {
    // Must come before view->Show(): that call kills a running hide, whose callback then runs at
    // once and compares its number. With a hide numbered 5, the counter is 6 by then, so no
    // "hidden" is reported.
    ++_request;
    _inventoryVisibilityChanged(true);
    InventoryVisible = true;
    if (InventoryView* view = _inventoryView.Get()) {
        view->Show(withWeaponCell, std::move(done));
    } else if (done) {
        done();
    }
}

void InventoryScreen::HideInventoryAndInvokeUIChangeEvent(bool withWeaponCell, Done done) {
    const int request = ++_request;
    // The callback can run after the animation, so it reaches the screen through a Ref and not
    // through a captured this.
    engine::Ref<InventoryScreen> self(this);
    auto hidden = [self, request, done = std::move(done)] {
        // A show that cut this hide short has the last word: the bar is not reported hidden.
        if (InventoryScreen* screen = self.Get(); screen && screen->_request == request) {
            screen->InventoryVisible = false;
            screen->_inventoryVisibilityChanged(false);
        }
        // The caller's callback runs even when the hide was overtaken; only the visibility report
        // is dropped.
        if (done) {
            done();
        }
    };
    if (InventoryView* view = _inventoryView.Get()) {
        view->Hide(withWeaponCell, std::move(hidden));
    } else {
        hidden();
    }
}

// Counts no request: a hide cut short by this call still reports the bar hidden, which fits, as
// the view sends the bar to HiddenY here too.
void InventoryScreen::ShowWeaponCell(Done done) {
    if (InventoryView* view = _inventoryView.Get()) {
        view->ShowWeaponCell(std::move(done));
    } else if (done) {
        done();
    }
}

void InventoryScreen::HideWeaponCell(Done done) {
    ++_request;
    InventoryVisible = false;
    _inventoryVisibilityChanged(false);
    if (InventoryView* view = _inventoryView.Get()) {
        view->HideWeaponCell(std::move(done));
    } else if (done) {
        done();
    }
}

void InventoryScreen::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_inventoryButton));
    v(ENGINE_FIELD(_inventoryView));
}

ENGINE_REGISTER_COMPONENT(InventoryScreen);

}  // namespace game::UI::Root::Inventory
