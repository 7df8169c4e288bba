#pragma once

#include <string>

#include "engine/di/IInitializable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Care/WashingZone/IWashingItemsService.h"
#include "game/Care/WashingZone/WashingRepository.h"
#include "game/Configs/RemoteConfigDefaults.h"
#include "game/Core/Currency/ICurrencyExchanger.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Data/ICurrencyService.h"

namespace game::WashingZone {

// Buys soaps at the remote prices ("soapPurchaseData", read once at initialise). A served list that
// does not decode falls back to the defaults asset's list.
class WashingItemsService final
    : public IWashingItemsService,
      public engine::IInitializable,
      public engine::Uses<Core::Services::RemoteConfig::IRemoteConfigService,
                          Core::Currency::ICurrencyService, Core::Currency::ICurrencyExchanger,
                          IWashingRepository, engine::Optional<Configs::RemoteConfigDefaults>> {
public:
    static constexpr const char* SOAP_PURCHASE_DATA_KEY = "soapPurchaseData";

    void Initialize() override;

    const SoapPurchaseDataSet& GetSoapPurchaseDataSet() const override { return _soapPurchaseDataSet; }
    bool TryPurchaseSoap(SoapType soapType) override;
    std::int32_t GetSoapAmount(SoapType soapType) override;

    // The kind's first price record, or a record of price 0 in hard currency.
    static SoapPurchaseData PriceOf(const SoapPurchaseDataSet& set, SoapType soapType);

private:
    static bool TryDecode(const std::string& text, SoapPurchaseDataSet& out, std::string& error);

    SoapPurchaseDataSet _soapPurchaseDataSet;
};

}  // namespace game::WashingZone
