/*
 * Builds the item lists of the shop's currency tabs from remote settings and the offer catalogue.
 * The public getters go through EnsureLoaded, which fills the cached offers and reward count once,
 * while prices and offers are looked up afresh on each request. Both currency getters share Items,
 * which differs only by the feature type it selects. Missing services lead to empty lists or a
 * zero count instead of an error.
 */
#include "game/Monetisation/OffersSystem/ShopService.h"

#include <charconv>
#include <limits>

#include "engine/core/Log.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Monetisation/OffersSystem/OfferJson.h"

namespace game::OffersSystem {

using Core::Services::RemoteConfig::IRemoteConfigService;
using Core::Services::RemoteConfig::RemoteKeys;

// An engaged _offers marks the attempt as made. It is set before the remote service is looked up,
// so without that service the list stays empty and later calls do not try again.
void ShopService::EnsureLoaded() {
    if (_offers) {
        return;
    }
    _offers.emplace();
    auto remote = Get<engine::Optional<IRemoteConfigService>>();
    if (!remote) {
        return;
    }
    const std::int64_t reward = remote->Get(RemoteKeys::HardForRewardInShop);
    // The remote value has 64 bits: 3000000000 is cut to 2147483647 here instead of changing its
    // value in the cast.
    _hardForRewardCount = static_cast<int>(
        std::clamp<std::int64_t>(reward, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    *_offers = OfferJson::DecodeShopOffers(remote->Get(RemoteKeys::ShopOffers));
}

int ShopService::HardForRewardCount() {
    EnsureLoaded();
    return _hardForRewardCount;
}

std::vector<ShopOfferData> ShopService::GetSoftOffers() {
    return Items(FeatureType::SoftCurrency);
}

std::vector<ShopOfferData> ShopService::GetHardOffers() {
    return Items(FeatureType::HardCurrency);
}

std::vector<ShopOfferData> ShopService::Items(FeatureType tab) {
    EnsureLoaded();
    std::vector<ShopOfferData> items;
    auto offers = Get<engine::Optional<IOffersService>>();
    if (!offers) {
        return items;
    }
    for (const ShopOffer& shopOffer : *_offers) {
        if (shopOffer.featureType != tab) {
            continue;
        }
        items.reserve(shopOffer.offersIds.size());
        for (const std::string& id : shopOffer.offersIds) {
            const Offer offer = offers->GetOfferByOfferId(id);
            if (offer.IsEmpty() || !offer.features || offer.features->empty()) {
                engine::Log::Error("Shop: offer {0} is not in the catalogue or grants nothing; left out", id);
                continue;
            }
            const Feature& first = offer.features->front();
            int quantity = 0;
            const std::string& value = first.Value();
            const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), quantity);
            // from_chars stops at the first character it cannot use, so the end is checked as
            // well: "250" passes, while "5.5" stops at the dot and is refused.
            if (value.empty() || error != std::errc() || end != value.data() + value.size()) {
                engine::Log::Error("Shop: the first feature of offer {0} has no whole amount ({1}); left out",
                                   id, value);
                continue;
            }
            const std::optional<std::string> price = first.type == FeatureType::SoftCurrency
                                                         ? offers->GetPriceByFakeProductId(offer.productId)
                                                         : offers->GetPriceByProductId(offer.productId);
            // An offer without a known price is still listed, with an empty price text.
            items.push_back(ShopOfferData{offer.id, price.value_or(""), first.type, quantity});
        }
        break;  // the first tab of the type
    }
    return items;
}

}  // namespace game::OffersSystem
