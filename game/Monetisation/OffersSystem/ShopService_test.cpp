/*
 * Checks the shop's item lists against a fake catalogue and fake remote values, and the item
 * counts computed for single features. The fakes are passed to the service through MakeWith, and
 * their public fields are filled by the test beforehand. Catalogue and remote values are given as
 * JSON, so the decoders of OfferJson are exercised along the way.
 */
#include "game/Monetisation/OffersSystem/ShopService.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/LogCapture.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Monetisation/OffersSystem/OfferItemsCountProvider.h"
#include "game/Monetisation/OffersSystem/OfferJson.h"

namespace game::OffersSystem {
namespace {

using Core::Services::RemoteConfig::ParameterVariant;

// Remote values held as text by key. Values has to be filled before the shop is first asked for
// anything, since the shop caches what it reads.
class FakeRemote final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    std::map<std::string, std::string> Values;
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

protected:
    ParameterVariant GetValue(std::string_view key) override {
        auto it = Values.find(std::string(key));
        // An absent key yields a default variant, which the last check of TheTabsItems relies on
        // to read a reward of 0.
        return it == Values.end() ? ParameterVariant() : ParameterVariant(it->second);
    }
    bool HasValue(std::string_view key) override { return Values.contains(std::string(key)); }
};

// A catalogue with prices: the store's for products, the estimate (a gem price) for coin packs.
class FakeOffers final : public IOffersService {
public:
    std::vector<Offer> Catalogue;
    const std::vector<Offer>& Offers() const override { return Catalogue; }
    engine::ReactiveProperty<Offer>& OfferReceiveObservable() override { return _received; }
    std::optional<std::string> GetPrice(const Offer& offer) const override {
        return GetPriceByProductId(offer.productId);
    }
    std::optional<std::string> GetPriceByOfferId(const std::string&) const override { return std::nullopt; }
    // The product id is put into the price, so a test can tell from "$gems.small" both which
    // lookup was used and for which product.
    std::optional<std::string> GetPriceByProductId(const std::string& id) const override { return "$" + id; }
    // Knows a single coin pack; any other id has no price here.
    std::optional<std::string> GetPriceByFakeProductId(const std::string& id) const override {
        return id == "coins.small" ? std::optional<std::string>("10") : std::nullopt;
    }
    std::optional<std::string> GetProductIdByOfferId(const std::string&) const override {
        return std::nullopt;
    }
    Offer GetOfferByProductId(const std::string&) const override { return {}; }
    Offer GetOfferByOfferId(const std::string& id) const override {
        for (const auto& offer : Catalogue) {
            if (offer.id == id) {
                return offer;
            }
        }
        // An unknown id gives a default Offer, which the shop recognises by IsEmpty.
        return {};
    }
    std::string GetDescription(const std::string&) const override { return {}; }
    engine::Task<bool> TryReceiveOffer(const std::string&, bool) override {
        return engine::Task<bool>::FromResult(false);
    }
    engine::Task<void> StartSubscriptionUpgradeProcess(const std::string&, const std::string&) override {
        return engine::Task<void>::Completed();
    }

private:
    engine::ReactiveProperty<Offer> _received{Offer{}};
};

TEST(ShopServiceTest, TheTabsItems) {
    engine::LogCapture log;
    auto offers = std::make_shared<FakeOffers>();
    // One offer for each outcome: coins1 has a numeric amount and gems1 the same as text, and both
    // can be listed. gems2 holds an object where a whole number is needed, and "empty" has no
    // features.
    offers->Catalogue = OfferJson::DecodeOffers(R"([
        {"id": "coins1", "productId": "coins.small", "type": 4, "features": [{"type": 0, "Value": 250}]},
        {"id": "gems1", "productId": "gems.small", "type": 0, "features": [{"type": 1, "Value": "100"}]},
        {"id": "gems2", "productId": "gems.large", "type": 0, "features": [{"type": 1, "Value": {"Amount": 5}}]},
        {"id": "empty", "productId": "x", "type": 0}])");
    auto remote = std::make_shared<FakeRemote>();
    // "missing" is not in the catalogue. The second entry of type 1 repeats gems1, so merging the
    // two hard tabs would give two items instead of one.
    remote->Values["shopOffers"] = R"([{"FeatureType": 0, "OffersIds": ["coins1", "missing"]},
                                       {"FeatureType": 1, "OffersIds": ["gems1", "gems2", "empty"]},
                                       {"FeatureType": 1, "OffersIds": ["gems1"]}])";
    // The reward is stored as text and comes out as the integer 5 below.
    remote->Values["hardForRewardInShop"] = "5";
    auto shop = engine::MakeWith<ShopService>(offers, remote);

    const auto soft = shop->GetSoftOffers();
    ASSERT_EQ(soft.size(), 1u);
    EXPECT_EQ(soft[0].offerId, "coins1");
    // The ordinary product lookup would have given "$coins.small", so "10" shows that the other
    // price source was used.
    EXPECT_EQ(soft[0].price, "10") << "a coin pack shows its gem price";
    EXPECT_EQ(soft[0].quantity, 250);
    const auto hard = shop->GetHardOffers();
    ASSERT_EQ(hard.size(), 1u) << "the first hard tab only; items that cannot show are left out";
    EXPECT_EQ(hard[0].price, "$gems.small");
    EXPECT_EQ(hard[0].featureType, FeatureType::HardCurrency);
    // One line each for "missing", gems2 and "empty". The shop logs on every request, so another
    // call to either getter before this check would raise the count.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3u);
    EXPECT_EQ(shop->HardForRewardCount(), 5);
    EXPECT_EQ(shop->OpeningTab(), FeatureType::SoftCurrency);
    shop->SelectTab(FeatureType::HardCurrency);
    EXPECT_EQ(shop->OpeningTab(), FeatureType::HardCurrency);

    // Without the remote value the daily item gives 0.
    EXPECT_EQ(engine::MakeWith<ShopService>(offers, std::make_shared<FakeRemote>())->HardForRewardCount(), 0);
}

// The count depends on the shape of the value: a plain number counts as itself, an object by its
// Amount or Count, and a list by its length with duplicates included, so HAT, HAT, BOW gives 3. A
// value of the wrong shape, or none, gives 0.
TEST(ShopServiceTest, ItemCountsByFeatureKind) {
    OfferItemsCountProvider counts;
    struct Case {
        const char* json;
        int count;
    };
    for (const Case& c :
         std::vector<Case>{{R"({"type": 0, "Value": 500})", 500},
                           {R"({"type": 10, "Value": {"Id": "d", "Amount": 20}})", 20},
                           {R"({"type": 3, "Value": ["HAT", "HAT", "BOW"]})", 3},
                           {R"({"type": 12, "Value": {"FoodTypes": ["FISH"], "Count": 3}})", 3},
                           {R"({"type": 5, "Value": "not a list"})", 0},
                           {R"({"type": 6})", 0}}) {
        // The JSON text is added to a failure, as it is the only thing that tells one case from
        // another.
        EXPECT_EQ(counts.GetItemsCount(OfferJson::DecodeFeature(engine::JsonValue::Parse(c.json))), c.count)
            << c.json;
    }
}

}  // namespace
}  // namespace game::OffersSystem
