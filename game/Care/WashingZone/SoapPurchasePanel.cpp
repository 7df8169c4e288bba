/*
 * Shows the icon, price and currency of one soap kind and buys that kind when its button is
 * clicked. Setup chooses the kind and fills the widgets, so it has to run before a click can buy
 * the intended soap. Click passes the kind to the items service and raises the outcome for
 * listeners.
 */
#include "game/Care/WashingZone/SoapPurchasePanel.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game::WashingZone {

void SoapPurchasePanel::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_soapIcon));
    v(ENGINE_FIELD(_currencyIcon));
    v(ENGINE_FIELD(_purchaseCurrencyIcon));
    v(ENGINE_FIELD(_price));
}

void SoapPurchasePanel::Awake() {
    _button.Reset(GetComponent<engine::ui::Button>());
    if (_button) {
        _button->OnClick().Add(this, &SoapPurchasePanel::Click);
    }
}

void SoapPurchasePanel::OnDestroy() {
    if (_button) {
        _button->OnClick().Remove(this, &SoapPurchasePanel::Click);
    }
}

void SoapPurchasePanel::Setup(SoapType soapType) {
    // The kind is stored before the provider is checked, so a click buys the right soap even if
    // the widgets could not be filled.
    _currentSoapType = soapType;
    auto provider = Get<SoapPurchaseDataProvider>();
    if (!provider) {
        return;
    }
    const SoapPurchasingData data = provider->GetSoapData(soapType);
    if (_soapIcon) {
        _soapIcon->SetSprite(data.Icon);
    }
    if (auto icons = Get<Core::Currency::ICurrencyIconProvider>()) {
        if (_purchaseCurrencyIcon) {
            _purchaseCurrencyIcon->SetSprite(icons->Panel(data.CurrencyType));
        }
        if (_currencyIcon) {
            _currencyIcon->SetSprite(icons->CurrencySprite(data.CurrencyType));
        }
    }
    if (_price) {
        _price->SetText(std::to_string(data.Price));
    }
}

void SoapPurchasePanel::Show(bool show) {
    GetGameObject().SetActive(show);
}

void SoapPurchasePanel::Click() {
    auto service = Get<IWashingItemsService>();
    // Only the kind is passed on, not the price shown. A missing service counts as a failed
    // purchase, so listeners get a result for every click.
    const bool result = service && service->TryPurchaseSoap(_currentSoapType);
    engine::Log::Info("SoapPurchasePanel: {0} bought {1}", ToString(_currentSoapType),
                      result ? "True" : "False");
    _onPurchaseResult.Raise(result);
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::SoapPurchasePanel);
