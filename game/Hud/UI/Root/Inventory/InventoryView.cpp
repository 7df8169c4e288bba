/*
 * Draws the inventory bar from a data list, slides it and the weapon cell in and out, and passes
 * cell and arrow events on to its own subscribers. UpdateView rebuilds the row when its length
 * changes, then fills each cell. Show, Hide and their weapon cell variants go through Animate,
 * which keeps one sequence at a time and shares one list of waiting callbacks with
 * WhenAnimationEnds. Focus combines the bar's own flag with that of the weapon cell, and
 * RaiseFocusUpdate reports the result.
 */
#include "game/Hud/UI/Root/Inventory/InventoryView.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Instantiate.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace game::UI::Root::Inventory {

void InventoryView::Start() {
    // The arrow listeners are plain functions, so they hold a Ref and do nothing once it no longer
    // resolves to the view.
    engine::Ref<InventoryView> self(this);
    if (InventoryScrollButton* next = _nextButton.Get()) {
        next->AddListener([self] {
            if (InventoryView* view = self.Get()) {
                view->HandleNext();
            }
        });
    }
    if (InventoryScrollButton* previous = _prevButton.Get()) {
        previous->AddListener([self] {
            if (InventoryView* view = self.Get()) {
                view->HandlePrevious();
            }
        });
    }
    if (InventoryViewCell* weapon = _weaponCell.Get()) {
        // The weapon cell changes its own IsFocused before raising this, so the handler only has
        // to report the combined state again.
        weapon->FocusChanged().Add(this, &InventoryView::RaiseFocusUpdate);
        weapon->UnequipWeapon().Add(this, &InventoryView::HandleUnequip);
        weapon->OnClicked().Add(this, &InventoryView::HandleCellClicked);
        weapon->GetTransform().SetLocalScale(engine::Vector3(1, 1, 1));
    }
}

// Undoes the subscriptions made in Start and InitButtons; a subscription added there needs its
// removal here and, for row cells, in InitButtons too.
void InventoryView::OnDestroy() {
    if (InventoryScrollButton* next = _nextButton.Get()) {
        next->RemoveAllListeners();
    }
    if (InventoryScrollButton* previous = _prevButton.Get()) {
        previous->RemoveAllListeners();
    }
    if (InventoryViewCell* weapon = _weaponCell.Get()) {
        weapon->FocusChanged().Remove(this, &InventoryView::RaiseFocusUpdate);
        weapon->UnequipWeapon().Remove(this, &InventoryView::HandleUnequip);
        weapon->OnClicked().Remove(this, &InventoryView::HandleCellClicked);
    }
    for (const engine::Ref<InventoryViewCell>& ref : _inventoryCells) {
        if (InventoryViewCell* cell = ref.Get()) {
            cell->OnClicked().Remove(this, &InventoryView::HandleCellClicked);
            cell->ObjectBurned().Remove(this, &InventoryView::HandleObjectBurned);
            cell->UpdateRemainingBurnTime().Remove(this, &InventoryView::HandleBurnTime);
        }
    }
    // Killing the sequence triggers its OnKill, which runs the waiting callbacks if the view can
    // still be reached.
    _sequence.Kill();
}

void InventoryView::UpdateView(const std::vector<InventoryCellData>* data) {
    // An empty list leaves the bar as it was. The check also keeps size() - 1 below from wrapping
    // round, as the size is unsigned.
    if (!data || data->empty()) {
        return;
    }
    // Six elements mean one weapon cell and five row cells. The flag makes the first update build
    // the row even when the wanted length is 0 and so equals that of the empty list.
    if (!_cellsBuilt || _inventoryCells.size() != data->size() - 1) {
        InitButtons(static_cast<int>(data->size()) - 1);
    }
    if (InventoryViewCell* weapon = _weaponCell.Get()) {
        SetCellData(*weapon, (*data)[0]);
    }
    // Element i belongs to row cell i - 1. The second bound is needed because InitButtons can
    // create fewer cells than asked.
    for (std::size_t i = 1; i < data->size() && i - 1 < _inventoryCells.size(); ++i) {
        if (InventoryViewCell* cell = _inventoryCells[i - 1].Get()) {
            SetCellData(*cell, (*data)[i]);
        }
    }
}

void InventoryView::SetCellData(InventoryViewCell& cell, const InventoryCellData& data) {
    if (engine::ui::Image* image = cell.ItemSprite()) {
        image->SetSprite(data.sprite);
    }
    cell.UpdateData(data);
    // A cell with an amount of 0 is filled like the others but told not to accept interaction.
    cell.ChangeInteractionState(data.amount > 0);
}

void InventoryView::InitButtons(int count) {
    if (InventoryViewCell* weapon = _weaponCell.Get()) {
        // Paired with the Add at the end of this method, so repeated rebuilds do not stack up
        // click subscriptions on the weapon cell, which is kept while the row is replaced.
        weapon->OnClicked().Remove(this, &InventoryView::HandleCellClicked);
    }
    for (const engine::Ref<InventoryViewCell>& ref : _inventoryCells) {
        if (InventoryViewCell* cell = ref.Get()) {
            // Handlers come off before the object is destroyed, so an old cell cannot raise events
            // into the view.
            cell->OnClicked().Remove(this, &InventoryView::HandleCellClicked);
            cell->ObjectBurned().Remove(this, &InventoryView::HandleObjectBurned);
            cell->UpdateRemainingBurnTime().Remove(this, &InventoryView::HandleBurnTime);
            engine::GameObject::Destroy(cell->GetGameObject());
        }
    }
    _inventoryCells.clear();
    _cellsBuilt = true;
    engine::GameObject* original = _cellTemplate.Get();
    engine::Transform* grid = _grid.Get();
    // Without a template or a grid the row stays empty.
    for (int i = 0; original && grid && i < count; ++i) {
        engine::GameObject& instance = engine::Instantiate(*original, grid);
        InventoryViewCell* cell = instance.GetComponent<InventoryViewCell>();
        if (!cell) {
            continue;
        }
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&instance.GetTransform())) {
            // With a step of (120, 0), cell 0 sits at (0, 0) and cell 2 at (240, 0).
            rect->SetAnchoredPosition(_cellStep * static_cast<float>(i));
        }
        _inventoryCells.emplace_back(cell);
        cell->OnClicked().Add(this, &InventoryView::HandleCellClicked);
        cell->ObjectBurned().Add(this, &InventoryView::HandleObjectBurned);
        cell->UpdateRemainingBurnTime().Add(this, &InventoryView::HandleBurnTime);
    }
    if (InventoryViewCell* weapon = _weaponCell.Get()) {
        weapon->OnClicked().Add(this, &InventoryView::HandleCellClicked);
    }
}

engine::ui::GraphicRaycaster* InventoryView::Raycaster() const {
    if (engine::ui::GraphicRaycaster* set = _raycaster.Get()) {
        return set;
    }
    return GetGameObject().GetComponentInParent<engine::ui::GraphicRaycaster>(true);
}

// Gives the height to slide to; a missing point counts as height 0.
float InventoryView::ShowY(const engine::Ref<engine::Transform>& point) const {
    engine::Transform* target = point.Get();
    return target ? target->Position().y : 0.0f;
}

void InventoryView::Show(bool withWeaponCell, Done done) {
    // A null weapon transform tells Animate to leave the weapon cell where it is.
    Animate(&GetTransform(), ShowY(_showBoardPoint), withWeaponCell ? WeaponTransform() : nullptr,
            ShowY(_showWeaponCellPoint), std::move(done));
}

void InventoryView::Hide(bool withWeaponCell, Done done) {
    Animate(&GetTransform(), HiddenY, withWeaponCell ? WeaponTransform() : nullptr, HiddenY, std::move(done));
}

void InventoryView::ShowWeaponCell(Done done) {
    // Sends the bar to its hidden height while the weapon cell rises, so the cell ends up shown
    // alone.
    Animate(&GetTransform(), HiddenY, WeaponTransform(), ShowY(_showWeaponCellPoint), std::move(done));
}

void InventoryView::HideWeaponCell(Done done) {
    // With no bar transform only the weapon cell moves, and the 0 is not used.
    Animate(nullptr, 0, WeaponTransform(), HiddenY, std::move(done));
}

engine::Transform* InventoryView::WeaponTransform() const {
    InventoryViewCell* weapon = _weaponCell.Get();
    return weapon ? &weapon->GetTransform() : nullptr;
}

// Moves the bar, the weapon cell or both in one sequence; a null transform is left out. The kill
// must come before the new callback is stored: if a hide waits with A and a show brings B, the
// kill runs A alone, and B waits for the new sequence. Stored earlier, B would run before its
// animation began.
void InventoryView::Animate(engine::Transform* bar, float barY, engine::Transform* weapon, float weaponY,
                            Done done) {
    _sequence.Kill();  // ends the running one: its awaiters are told now
    if (done) {
        _waiting.push_back(std::move(done));
    }
    engine::Sequence sequence = engine::Tweens::Sequence();
    bool first = true;
    if (bar) {
        sequence.Append(engine::Tweens::MoveY(*bar, barY, MoveDuration).SetEase(engine::Ease::OutSine));
        first = false;
    }
    if (weapon) {
        engine::Tween move =
            engine::Tweens::MoveY(*weapon, weaponY, MoveDuration).SetEase(engine::Ease::OutSine);
        if (first) {
            sequence.Append(move);
        } else {
            // Join runs both moves side by side, so the pair takes 0.25 seconds and not 0.5. A
            // weapon move alone has nothing to join and is appended.
            sequence.Join(move);
        }
    }
    engine::Ref<InventoryView> self(this);
    sequence.SetLink(*this).OnKill([self] {
        InventoryView* view = self.Get();
        if (!view) {
            return;
        }
        // The list is taken out before the calls, because a callback may start another animation
        // or call WhenAnimationEnds, and both add to _waiting. Such additions then wait for the
        // next end and do not disturb this loop.
        std::vector<Done> waiting = std::move(view->_waiting);
        view->_waiting.clear();
        for (Done& callback : waiting) {
            callback();
        }
    });
    _sequence = sequence;
}

void InventoryView::WhenAnimationEnds(Done done) {
    if (!done) {
        return;
    }
    if (!_sequence.IsActive()) {
        done();
        return;
    }
    // Joins the same list as the animations' own callbacks, so it also runs if a newer animation
    // cuts the current one short.
    _waiting.push_back(std::move(done));
}

// Ends the focus mode used during a drag: cells go back to their resting look and the pointer no
// longer changes focus. The event comes last because IsFocused() reads both the bar's flag and the
// weapon cell's.
void InventoryView::DisableFocus() {
    for (const engine::Ref<InventoryViewCell>& ref : _inventoryCells) {
        if (InventoryViewCell* cell = ref.Get()) {
            cell->Select(false);
            cell->ResetSize();
            cell->ResetFocus();
        }
    }
    if (InventoryViewCell* weapon = _weaponCell.Get()) {
        weapon->ResetSize();
        weapon->ResetFocus();
    }
    _enabledFocus = false;
    _isFocused = false;
    RaiseFocusUpdate();
}

void InventoryView::ChangeFocus(bool focused) {
    _isFocused = focused;
    RaiseFocusUpdate();
}

bool InventoryView::IsFocused() const {
    InventoryViewCell* weapon = _weaponCell.Get();
    // Either flag is enough: with the bar's flag false and the pointer over the weapon cell, the
    // result is still true.
    return _isFocused || (weapon && weapon->IsFocused);
}

void InventoryView::RaiseFocusUpdate() {
    _inventoryFocus(IsFocused());
}

void InventoryView::HandleCellClicked(InventoryViewCell& cell) {
    // A click sets focus even when pointer focus is disabled, and subscribers hear of the focus
    // before they hear which item was clicked.
    _isFocused = true;
    RaiseFocusUpdate();
    _inventoryItemClicked(cell.CellRelativeIndex());
}

// The slot is the inventoryRelatedIndex the cell stored when its countdown was set, not its place
// in the row.
void InventoryView::HandleObjectBurned(int slot) {
    _objectBurned(slot);
}

void InventoryView::HandleBurnTime(int slot, float remaining) {
    _updateBurnTime(slot, remaining);
}

void InventoryView::HandleUnequip() {
    _unequipWeapon();
}

// Sends +1, and HandlePrevious sends -1. The view does not move its cells; whoever subscribes
// decides what to show and calls UpdateView.
void InventoryView::HandleNext() {
    _scrollCellBoard(SCROLL_SHIFT);
}

void InventoryView::HandlePrevious() {
    _scrollCellBoard(-SCROLL_SHIFT);
}

void InventoryView::OnPointerEnter(engine::ui::PointerEventData& /*eventData*/) {
    // Outside focus mode, passing over the bar changes nothing and raises nothing.
    if (_enabledFocus) {
        ChangeFocus(true);
    }
}

void InventoryView::OnPointerExit(engine::ui::PointerEventData& /*eventData*/) {
    if (_enabledFocus) {
        ChangeFocus(false);
    }
}

// Lists the references and the layout step; running state such as the sequence, the waiting
// callbacks and the focus flags is left out.
void InventoryView::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_inventoryPointer));
    v(ENGINE_FIELD(_raycaster));
    v(ENGINE_FIELD(_cellTemplate));
    v(ENGINE_FIELD(_weaponCell));
    v(ENGINE_FIELD(_grid));
    v(ENGINE_FIELD(_prevButton));
    v(ENGINE_FIELD(_nextButton));
    v(ENGINE_FIELD(_showBoardPoint));
    v(ENGINE_FIELD(_showWeaponCellPoint));
    v(ENGINE_FIELD(_cellStep));
}

ENGINE_REGISTER_COMPONENT(InventoryView);

}  // namespace game::UI::Root::Inventory
