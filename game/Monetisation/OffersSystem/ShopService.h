#pragma once

#include <optional>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Data/FeatureType.h"
#include "game/Data/IShopService.h"
#include "game/Data/Offer.h"
#include "game/Monetisation/OffersSystem/IOffersService.h"

namespace game::Core::Services::RemoteConfig {
class IRemoteConfigService;
}

namespace game::OffersSystem {

// What the shop screen shows: the soft- and hard-currency packs of remote "shopOffers" over the offer
// catalogue, the daily rewarded item's hard currency (remote "hardForRewardInShop") and the tab to open
// on, which callers choose before they push the shop. The remote values are read once, at the first ask
// after start-up. An item the catalogue cannot show (an unknown offer, no first feature, a first feature
// without an integer) is left out with an error line.
class ShopService final
    : public IShopService,
      public engine::Uses<engine::Optional<IOffersService>,
                          engine::Optional<Core::Services::RemoteConfig::IRemoteConfigService>> {
    ENGINE_TYPE_NAME(ShopService)

public:
    FeatureType OpeningTab() const noexcept { return _openingTab; }
    void SelectTab(FeatureType tab) override { _openingTab = tab; }

    int HardForRewardCount();
    std::vector<ShopOfferData> GetSoftOffers();
    std::vector<ShopOfferData> GetHardOffers();

private:
    void EnsureLoaded();
    std::vector<ShopOfferData> Items(FeatureType tab);

    FeatureType _openingTab = FeatureType::SoftCurrency;
    std::optional<std::vector<ShopOffer>> _offers;
    int _hardForRewardCount = 0;
};

}  // namespace game::OffersSystem
