/*
 * Declares a view that is driven from outside and answers through events. UpdateData hands it a
 * cell record and the other setters push in selection and interactability, while the engine calls
 * the pointer handlers and Update. The getters read the cell's own members, so an owner can query
 * a cell without going back to the inventory. Owners subscribe through the event accessors, which
 * hand out the cell's own event objects.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Hud/UI/Root/Inventory/InventoryCellData.h"

namespace game::UI::Root::Inventory {

// One cell of the inventory bar: the item's picture, its amount from two on, its state frame and the
// countdown of a burning item, which reports the time left every frame and the burn at its end.
class InventoryViewCell final : public engine::Component,
                                public engine::ui::IPointerDownHandler,
                                public engine::ui::IPointerEnterHandler,
                                public engine::ui::IPointerExitHandler {
    ENGINE_COMPONENT(InventoryViewCell)

public:
    void UpdateData(const InventoryCellData& data);
    void Select(bool state);
    void ResetSize();
    // Clears the flag without raising FocusChanged, so a caller that wants listeners to know must
    // tell them itself.
    void ResetFocus() { IsFocused = false; }
    // Only stores the flag: nothing is redrawn here, and a running countdown or arrow is left as
    // it is.
    void ChangeInteractionState(bool interactable) { _interactable = interactable; }

    // May be null, since the handle can be empty; check before use.
    engine::ui::Image* ItemSprite() const { return _itemSprite.Get(); }
    int CellRelativeIndex() const noexcept { return _data.inventoryRelatedIndex; }
    // Refers to the record inside the cell, so copy it if it must outlive the cell or its next
    // change.
    const InventoryCellData& Data() const noexcept { return _data; }
    bool IsWeaponCell() const noexcept { return _isWeaponCell; }
    bool Interactable() const noexcept { return _interactable; }
    bool IsBurning() const noexcept { return _burning; }
    // True while the empty cell is marked with its pulsing arrow.
    bool IsArrowAnimating() const { return _arrowTween.IsActive(); }
    float BurningRemainingTime() const noexcept { return _burningRemainingTime; }

    // Returned by mutable reference so that callers can add and remove their handlers; the event
    // lives and dies with the cell.
    engine::Event<InventoryViewCell&>& OnClicked() noexcept { return _onClicked; }
    engine::Event<>& FocusChanged() noexcept { return _focusChanged; }
    engine::Event<int>& ObjectBurned() noexcept { return _objectBurned; }
    engine::Event<int, float>& UpdateRemainingBurnTime() noexcept { return _updateRemainingBurnTime; }
    engine::Event<>& UnequipWeapon() noexcept { return _unequipWeapon; }

    bool IsFocused = false;
    int Amount = 0;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(engine::ui::PointerEventData& eventData) override;
    void OnPointerEnter(engine::ui::PointerEventData& eventData) override;
    void OnPointerExit(engine::ui::PointerEventData& eventData) override;
    ENGINE_FIELDS(InventoryViewCell);

private:
    void UpdateAmount(int amount);
    void StopCountdown();
    void HandleUnequip();
    void StopArrow();

    bool _isWeaponCell = false;
    engine::Ref<engine::Transform> _background;
    engine::Ref<engine::ui::Image> _itemSprite;
    engine::Ref<engine::Transform> _highlightBack;
    engine::Ref<engine::Transform> _highlightArrow;
    engine::Ref<engine::ui::Image> _burningTimerFillImage;
    engine::Ref<engine::ui::Image> _stateIcon;
    engine::Ref<engine::ui::Image> _stateBorder;
    engine::Ref<engine::Transform> _stateVisualContainer;
    engine::Ref<engine::Transform> _burningTimerContainer;
    engine::Ref<engine::Transform> _amountContainer;
    engine::Ref<engine::ui::Text> _amountText;
    engine::Ref<engine::ui::Button> _unequipWeaponButton;

    // CellRelativeIndex and Data both read this record, so they cannot disagree about which slot
    // the cell shows.
    InventoryCellData _data;
    bool _interactable = false;
    engine::Tween _cellTween;
    // Doubles as the arrow's state: IsArrowAnimating asks this handle, and there is no separate
    // flag to keep in step.
    engine::Sequence _arrowTween;
    // Starts at one on each axis, so a reset before the real scale is known cannot shrink the cell
    // to nothing.
    engine::Vector3 _cellDefaultScale{1, 1, 1};
    engine::Vector3 _arrowInitialScale{1, 1, 1};
    // IsBurning reads this flag and not the time, so a remaining time of 0 does not by itself mean
    // that nothing burns.
    bool _burning = false;
    // Held apart from _data, so replacing the record does not by itself change the slot.
    int _burningSlot = 0;
    float _burningRemainingTime = 0;

    engine::Event<InventoryViewCell&> _onClicked;
    engine::Event<> _focusChanged;
    engine::Event<int> _objectBurned;
    engine::Event<int, float> _updateRemainingBurnTime;
    engine::Event<> _unequipWeapon;
};

}  // namespace game::UI::Root::Inventory
