/*
 * Shows one inventory item with its amount, state and burn timer, and turns pointer input into
 * events. UpdateData is the entry point for new content: it stores the data, refreshes the visuals
 * and restarts the countdown, which Update then advances each frame. A weapon cell uses only the
 * item, amount and unequip parts. Size effects share one tween and return to the scale recorded in
 * Start, while the highlight arrow has its own looping sequence.
 */
#include "game/Hud/UI/Root/Inventory/InventoryViewCell.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::UI::Root::Inventory {

namespace {

// Switches the whole game object of a component, and does nothing when the reference is empty.
template <class T>
void SetActive(const engine::Ref<T>& target, bool active) {
    if (T* component = target.Get()) {
        component->GetGameObject().SetActive(active);
    }
}

}  // namespace

void InventoryViewCell::Start() {
    // Recorded before any size effect, since hover, amount and reset tweens all take this as the
    // size at rest.
    _cellDefaultScale = GetTransform().LocalScale();
    if (engine::Transform* arrow = _highlightArrow.Get()) {
        _arrowInitialScale = arrow->LocalScale();
    }
    // Only a weapon cell listens to the unequip button; OnDestroy tests the same condition to
    // remove the handler.
    if (engine::ui::Button* button = _unequipWeaponButton.Get(); button && _isWeaponCell) {
        button->OnClick().Add(this, &InventoryViewCell::HandleUnequip);
    }
}

void InventoryViewCell::OnDestroy() {
    StopCountdown();
    _cellTween.Kill(true);
    StopArrow();
    if (engine::ui::Button* button = _unequipWeaponButton.Get(); button && _isWeaponCell) {
        button->OnClick().Remove(this, &InventoryViewCell::HandleUnequip);
    }
}

void InventoryViewCell::HandleUnequip() {
    _unequipWeapon();
}

void InventoryViewCell::UpdateData(const InventoryCellData& data) {
    // A copy is kept because Update needs StartTime on later frames.
    _data = data;
    // Sets Amount, which the visibility check of the item image below relies on.
    UpdateAmount(data.amount);
    if (engine::ui::Image* item = _itemSprite.Get()) {
        item->GetGameObject().SetActive(Amount > 0);
    }
    if (_isWeaponCell) {
        SetActive(_unequipWeaponButton, data.amount > 0);
        // State visuals and burning do not apply to the weapon cell.
        return;
    }
    SetActive(_stateVisualContainer, data.ShowBorder);
    if (engine::ui::Image* icon = _stateIcon.Get()) {
        icon->SetSprite(data.StateIcon);
    }
    if (engine::ui::Image* border = _stateBorder.Get()) {
        border->SetSprite(data.BorderSprite);
    }
    // Only the item shown now may burn here: a countdown of an item that left the cell stops.
    StopCountdown();
    SetActive(_burningTimerContainer, data.ShowBurningTimer);
    if (data.ShowBurningTimer) {
        _burningRemainingTime = data.RemainingTime;
        _burningSlot = data.inventoryRelatedIndex;
        if (engine::ui::Image* fill = _burningTimerFillImage.Get()) {
            // The fill is the share of time left: 30 of 120 seconds gives 0.25. A start time of 0
            // gives an empty fill and avoids dividing by zero.
            fill->SetFillAmount(data.StartTime > 0 ? data.RemainingTime / data.StartTime : 0.0f);
        }
        _burning = true;
    }
}

void InventoryViewCell::UpdateAmount(int amount) {
    // Only a real change on a visible cell gets the pop effect: up to 1.15 times the resting size
    // in 0.1 seconds, then back in another 0.1. The comparison needs the old value, so Amount is
    // assigned after it.
    if (amount != Amount && GetGameObject().ActiveInHierarchy()) {
        _cellTween.Kill(true);
        engine::Transform& transform = GetTransform();
        const engine::Vector3 rest = _cellDefaultScale;
        engine::Ref<InventoryViewCell> self(this);
        _cellTween = engine::Tweens::Scale(transform, rest * 1.15f, 0.1f)
                         .SetEase(engine::Ease::InSine)
                         .OnComplete([self, rest] {
                             // The second half starts from a callback, so the cell is looked up
                             // again in case it has gone.
                             if (InventoryViewCell* cell = self.Get()) {
                                 cell->_cellTween = engine::Tweens::Scale(cell->GetTransform(), rest, 0.1f)
                                                        .SetEase(engine::Ease::OutSine);
                             }
                         });
    }
    Amount = amount;
    if (engine::ui::Text* text = _amountText.Get()) {
        // A single item shows no number: 1 gives an empty text and 2 gives "2". The container
        // follows the same limit.
        text->SetText(Amount >= 2 ? std::to_string(Amount) : std::string());
    }
    SetActive(_amountContainer, Amount > 1);
}

// Only pauses the clock: no event is raised and the timer visuals stay as they are.
void InventoryViewCell::StopCountdown() {
    _burning = false;
}

void InventoryViewCell::Update() {
    if (!_burning) {
        return;
    }
    _burningRemainingTime -= engine::Time::DeltaTime();
    if (engine::ui::Image* fill = _burningTimerFillImage.Get()) {
        fill->SetFillAmount(_data.StartTime > 0 ? _burningRemainingTime / _data.StartTime : 0.0f);
    }
    // The last report can be zero or below: with 0.01 seconds left and a frame of 0.016, it sends
    // -0.006 and then the burned event follows.
    _updateRemainingBurnTime(_burningSlot, _burningRemainingTime);
    if (_burningRemainingTime <= 0) {
        // Stopped before the burned event, so the event is raised once, and a handler that gives
        // the cell a new burning item does not have its countdown cancelled here.
        StopCountdown();
        SetActive(_burningTimerContainer, false);
        _objectBurned(_burningSlot);
    }
}

// Swaps the normal background for the highlighted one; the arrow appears only on a selected cell
// with no items.
void InventoryViewCell::Select(bool state) {
    SetActive(_background, !state);
    SetActive(_highlightBack, state);
    const bool arrow = state && Amount <= 0;  // a cell that holds items never shows the arrow
    SetActive(_highlightArrow, arrow);
    if (!arrow) {
        StopArrow();
        return;
    }
    engine::Transform* transform = _highlightArrow.Get();
    if (!transform) {
        return;
    }
    StopArrow();
    // Selecting again may interrupt a pulse halfway, so the arrow starts from its resting scale.
    // One cycle grows it to 1.1 times in a second and shrinks it back in another, repeating until
    // StopArrow.
    transform->SetLocalScale(_arrowInitialScale);
    _arrowTween = engine::Tweens::Sequence();
    _arrowTween.Append(
        engine::Tweens::Scale(*transform, _arrowInitialScale * 1.1f, 1.0f).SetEase(engine::Ease::InSine));
    _arrowTween.Append(
        engine::Tweens::Scale(*transform, _arrowInitialScale, 1.0f).SetEase(engine::Ease::OutSine));
    _arrowTween.SetLoops(-1).SetLink(*this);
}

void InventoryViewCell::StopArrow() {
    _arrowTween.Kill(true);
    _arrowTween = engine::Sequence();
}

void InventoryViewCell::ResetSize() {
    engine::Transform& transform = GetTransform();
    if (transform.LocalScale() == _cellDefaultScale) {
        return;
    }
    // The running tween is dropped where it stands, so the shrink starts from the current size
    // without a jump.
    _cellTween.Kill();
    _cellTween = engine::Tweens::Scale(transform, _cellDefaultScale, 0.15f).SetEase(engine::Ease::OutSine);
}

// Acts on the press, not on the release. The weapon cell and cells that are not interactable
// ignore it.
void InventoryViewCell::OnPointerDown(engine::ui::PointerEventData& /*eventData*/) {
    if (_isWeaponCell || !_interactable) {
        return;
    }
    // Stopped before the event, so a handler that calls UpdateData can start the countdown again.
    StopCountdown();
    _onClicked(*this);
}

void InventoryViewCell::OnPointerEnter(engine::ui::PointerEventData& /*eventData*/) {
    // Set before the event, because the view reads this flag when it works out the combined focus.
    IsFocused = true;
    _focusChanged();
    _cellTween.Kill();
    _cellTween =
        engine::Tweens::Scale(GetTransform(), _cellDefaultScale * 1.1f, 0.15f).SetEase(engine::Ease::InSine);
}

void InventoryViewCell::OnPointerExit(engine::ui::PointerEventData& /*eventData*/) {
    IsFocused = false;
    _focusChanged();
    ResetSize();
}

// Lists the cell's kind and its references; amount, countdown and recorded scales are set at run
// time and left out.
void InventoryViewCell::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_isWeaponCell));
    v(ENGINE_FIELD(_background));
    v(ENGINE_FIELD(_itemSprite));
    v(ENGINE_FIELD(_highlightBack));
    v(ENGINE_FIELD(_highlightArrow));
    v(ENGINE_FIELD(_burningTimerFillImage));
    v(ENGINE_FIELD(_stateIcon));
    v(ENGINE_FIELD(_stateBorder));
    v(ENGINE_FIELD(_stateVisualContainer));
    v(ENGINE_FIELD(_burningTimerContainer));
    v(ENGINE_FIELD(_amountContainer));
    v(ENGINE_FIELD(_amountText));
    v(ENGINE_FIELD(_unequipWeaponButton));
}

ENGINE_REGISTER_COMPONENT(InventoryViewCell);

}  // namespace game::UI::Root::Inventory
