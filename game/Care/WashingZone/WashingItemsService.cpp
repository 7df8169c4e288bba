/*
 * Sells soaps for currency and reads back how many are held. Initialize fills the price list once,
 * from the remote text or else from the defaults; TryPurchaseSoap looks a price up in that list,
 * takes the currency and adds one soap to the repository. The stock lives in the repository, so
 * GetSoapAmount keeps no copy.
 */
#include "game/Care/WashingZone/WashingItemsService.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/json/JsonCodec.h"

namespace game::WashingZone {

using Core::Currency::CurrencyType;
using Core::Services::RemoteConfig::RemoteKeys;

// Returns true only for a list with at least one record; otherwise error holds the reason that
// Initialize logs.
bool WashingItemsService::TryDecode(const std::string& text, SoapPurchaseDataSet& out, std::string& error) {
    try {
        if (engine::JsonCodec::IsBlank(text)) {
            error = "no value";
            return false;
        }
        out = engine::JsonCodec::Decode<SoapPurchaseDataSet>(text);
        if (out.empty()) {
            error = "an empty list";
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        out.clear();
        return false;
    }
}

void WashingItemsService::Initialize() {
    std::string text;
    try {
        // A throw here leaves text blank, so TryDecode answers "no value" and the defaults take
        // over.
        text = Get<Core::Services::RemoteConfig::IRemoteConfigService>()->Get(RemoteKeys::SoapPurchaseData);
    } catch (const std::exception& e) {
        engine::Log::Exception(e, "WashingItemsService: soapPurchaseData");
    }
    std::string error;
    if (TryDecode(text, _soapPurchaseDataSet, error)) {
        return;
    }
    // An undecodable list would sell every soap at 0 hard currency: the defaults asset's list is used.
    engine::Log::Error(
        "WashingItemsService: \"{0}\" does not decode ({1}); the defaults asset's prices are used",
        std::string(SOAP_PURCHASE_DATA_KEY), error);
    // Drops whatever a failed decode left behind; without a defaults asset the list stays empty.
    _soapPurchaseDataSet.clear();
    if (auto defaults = Get<Configs::RemoteConfigDefaults>()) {
        try {
            engine::JsonCodec::FromJson(defaults->soapPurchaseData.Json, _soapPurchaseDataSet);
        } catch (const std::exception& e) {
            engine::Log::Exception(e, "WashingItemsService: defaults of soapPurchaseData");
            _soapPurchaseDataSet.clear();
        }
    }
}

SoapPurchaseData WashingItemsService::PriceOf(const SoapPurchaseDataSet& set, SoapType soapType) {
    for (const SoapPurchaseData& data : set) {
        if (data.Type == soapType) {
            return data;
        }
    }
    return SoapPurchaseData{soapType, false, 0};
}

bool WashingItemsService::TryPurchaseSoap(SoapType soapType) {
    const SoapPurchaseData price = PriceOf(_soapPurchaseDataSet, soapType);
    const CurrencyType currency = price.Soft ? CurrencyType::SOFT : CurrencyType::HARD;
    auto currencyService = Get<Core::Currency::ICurrencyService>();
    // The soap is added only after the currency has been taken, so a refused payment leaves the
    // stock alone.
    if (currencyService->TrySubtractCurrency(currency, price.Amount)) {
        Get<IWashingRepository>()->AddSoap(soapType, 1);
        return true;
    }
    // Only the shortfall is passed on: a price of 50 with 30 held asks for 20. The purchase is not
    // retried here.
    Get<Core::Currency::ICurrencyExchanger>()->ShowCurrencyExchanger(
        price.Amount - currencyService->GetCurrencyAmount(currency));
    return false;
}

std::int32_t WashingItemsService::GetSoapAmount(SoapType soapType) {
    for (const WashingModelItem& item : Get<IWashingRepository>()->GetModelItems()) {
        if (item.SoapType == soapType) {
            return item.Amount;
        }
    }
    return 0;
}

}  // namespace game::WashingZone
