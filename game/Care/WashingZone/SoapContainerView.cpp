/*
 * Connects the two arrow buttons to the Scroll event and writes soap records into the cells.
 * Enable and Disable control only the click subscriptions; whether cells and arrows are visible is
 * switched separately, so the owner has to do both. UpdateView matches records to cells by
 * position.
 */
#include "game/Care/WashingZone/SoapContainerView.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"

namespace game::WashingZone {

void SoapContainerView::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_nextSoapButton), engine::Required);
    v(ENGINE_FIELD(_prevSoapButton), engine::Required);
    v(ENGINE_FIELD(_cells));
}

void SoapContainerView::Enable() {
    // Without this guard a second Enable would subscribe again, and one press would scroll twice.
    if (_enabled) {
        return;
    }
    _enabled = true;
    if (_nextSoapButton) {
        _nextSoapButton->OnClick().Add(this, &SoapContainerView::OnNext);
    }
    if (_prevSoapButton) {
        _prevSoapButton->OnClick().Add(this, &SoapContainerView::OnPrev);
    }
}

void SoapContainerView::Disable() {
    _enabled = false;
    if (_nextSoapButton) {
        _nextSoapButton->OnClick().Remove(this, &SoapContainerView::OnNext);
    }
    if (_prevSoapButton) {
        _prevSoapButton->OnClick().Remove(this, &SoapContainerView::OnPrev);
    }
}

void SoapContainerView::ChangeCellActiveState(bool active) {
    for (const auto& cell : _cells) {
        if (cell) {
            cell->GetGameObject().SetActive(active);
        }
    }
}

void SoapContainerView::ChangeButtonsActiveState(bool active) {
    for (SoapContainerButton* button : {_nextSoapButton.Get(), _prevSoapButton.Get()}) {
        if (button) {
            button->GetGameObject().SetActive(active);
        }
    }
}

void SoapContainerView::ClearCells() {
    for (const auto& cell : _cells) {
        if (cell) {
            cell->CleanItem();
        }
    }
}

// Cells are cleaned first, so any cell without a record ends up empty: with 4 cells and 2 records,
// cells 0 and 1 are filled and 2 and 3 stay clean. A null cell is skipped together with its
// record, which keeps the others in place.
void SoapContainerView::UpdateView(const std::vector<SoapViewCellData>& data) {
    ClearCells();
    for (std::size_t i = 0; i < _cells.size() && i < data.size(); ++i) {
        if (SoapViewCell* cell = _cells[i].Get()) {
            cell->SetItem(data[i].Soap);
            cell->SetAmount(data[i].Amount);
        }
    }
}

// The buttons are separate objects and may outlive this view, so their handlers must be removed
// here.
void SoapContainerView::OnDestroy() {
    Disable();
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::SoapContainerView);
