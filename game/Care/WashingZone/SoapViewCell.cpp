/*
 * Switches a shelf cell between its soap and its buy panel. SetItem places the soap and tells the
 * panel its kind, then SetAmount chooses the state from the amount, and a purchase result chooses
 * it again. These paths meet in UpdateCellView, which keeps the soap, the amount labels and the
 * panel in step.
 */
#include "game/Care/WashingZone/SoapViewCell.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::WashingZone {

void SoapViewCell::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_amountText));
    v(ENGINE_FIELD(_amountPanel));
    v(ENGINE_FIELD(_soapParent), engine::Required);
    v(ENGINE_FIELD(_purchasePanel));
    v(ENGINE_FIELD(_labels));
}

void SoapViewCell::Awake() {
    if (_purchasePanel) {
        _purchasePanel->OnPurchaseResult().Add(this, &SoapViewCell::OnPurchaseResult);
    }
}

void SoapViewCell::OnEnable() {
    ShowLabels(true);
}

void SoapViewCell::OnDisable() {
    ShowLabels(false);
}

void SoapViewCell::ShowLabels(bool show) {
    if (engine::ui::RectTransform* labels = _labels.Get()) {
        labels->GetGameObject().SetActive(show);
    }
}

void SoapViewCell::OnDestroy() {
    if (_purchasePanel) {
        // The panel's event holds a pointer to this cell, so the handler added in Awake has to go
        // before the cell does.
        _purchasePanel->OnPurchaseResult().Remove(this, &SoapViewCell::OnPurchaseResult);
    }
}

void SoapViewCell::LateUpdate() {
    if (!_labels) {
        return;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (!camera) {
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(GetTransform().Position());
    _labels->SetAnchoredPosition(engine::Vector2(screen.x, screen.y));
}

// An empty cell also answers BLUE, so a caller that must tell the two apart checks CurrentSoap
// first.
SoapType SoapViewCell::Type() const {
    return _currentSoap ? _currentSoap->Type() : SoapType::BLUE;
}

// A purchase that succeeds brings the soap back, and a failed one keeps the buy panel up. The
// number itself changes only through SetAmount.
void SoapViewCell::OnPurchaseResult(bool result) {
    UpdateCellView(result);
}

// A null soap just empties the reference and leaves the views as they are. CleanItem is the call
// that also hides them.
void SoapViewCell::SetItem(Soap* soap) {
    _currentSoap.Reset(soap);
    if (!soap) {
        return;
    }
    engine::Transform& transform = soap->GetTransform();
    if (_soapParent) {
        transform.SetParent(_soapParent.Get(), false);
    }
    // Set after the parenting, so scale and position are relative to the new parent.
    transform.SetLocalScale(engine::Vector3::one);
    transform.SetLocalPosition(engine::Vector3::zero);
    soap->GetGameObject().SetActive(true);
    if (_purchasePanel) {
        _purchasePanel->Setup(soap->Type());
    }
}

// Without a soap only the text changes, so SetItem has to come first for the amount to choose the
// view.
void SoapViewCell::SetAmount(int amount) {
    if (_amountText) {
        _amountText->SetText(std::to_string(amount));
    }
    if (_currentSoap) {
        UpdateCellView(amount > 0);
    }
}

void SoapViewCell::UpdateCellView(bool canUse) {
    if (_currentSoap) {
        _currentSoap->GetGameObject().SetActive(canUse);
        _currentSoap->ChangeInteraction(canUse);
    }
    if (_amountPanel) {
        _amountPanel->GetGameObject().SetActive(canUse);
    }
    if (_amountText) {
        _amountText->GetGameObject().SetActive(canUse);
    }
    if (_purchasePanel) {
        _purchasePanel->Show(!canUse);
    }
}

void SoapViewCell::CleanItem() {
    if (!_currentSoap) {
        return;
    }
    _currentSoap->GetGameObject().SetActive(false);
    // Must run before the reference is dropped, since SetAmount skips the view update for an empty
    // cell.
    SetAmount(0);
    _currentSoap.Reset(nullptr);
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::SoapViewCell);
