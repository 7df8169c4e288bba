/*
 * Times building and destroying the shop screen over doubles of the remote configuration and the
 * offers service. The benchmark writes a catalogue of offers and a shop layout as JSON text, hands
 * them to the two doubles and binds these with the shop service in one container. Each timed pass
 * then instantiates the loaded screen template, injects it from that container, counts its items
 * and destroys it. The same offer ids appear in both texts, which ties the layout to the
 * catalogue.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldCopier.h"
#include "game/Bootstrap/ContentRoot.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"
#include "game/Monetisation/OffersSystem/IOffersService.h"
#include "game/Monetisation/OffersSystem/OfferJson.h"
#include "game/Monetisation/OffersSystem/Shop/ShopSettingsLoader.h"
#include "game/Monetisation/OffersSystem/ShopService.h"

namespace {

using game::OffersSystem::Offer;

// Knows the single key "shopOffers" and answers it with the text the benchmark has stored; other
// keys are reported as absent. Both start-up tasks are returned already completed, so nothing has
// to wait for them.
class BenchRemote final : public game::Core::Services::RemoteConfig::IRemoteConfigService {
public:
    std::string shopOffers;
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

protected:
    game::Core::Services::RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        return game::Core::Services::RemoteConfig::ParameterVariant(key == "shopOffers" ? shopOffers : "");
    }
    bool HasValue(std::string_view key) override { return key == "shopOffers"; }
};

// Answers from a fixed catalogue and constant prices, with no store behind it. Receiving an offer
// completes at once with false, so no purchase ever succeeds here.
class BenchOffers final : public game::OffersSystem::IOffersService {
public:
    std::vector<Offer> catalogue;
    const std::vector<Offer>& Offers() const override { return catalogue; }
    engine::ReactiveProperty<Offer>& OfferReceiveObservable() override { return _received; }
    std::optional<std::string> GetPrice(const Offer&) const override { return "$0.99"; }
    std::optional<std::string> GetPriceByOfferId(const std::string&) const override { return std::nullopt; }
    std::optional<std::string> GetPriceByProductId(const std::string&) const override { return "$0.99"; }
    std::optional<std::string> GetPriceByFakeProductId(const std::string&) const override { return "50"; }
    std::optional<std::string> GetProductIdByOfferId(const std::string&) const override {
        return std::nullopt;
    }
    Offer GetOfferByProductId(const std::string&) const override { return {}; }
    // Searches the list from the front and returns a copy of the first match. An unknown id gives
    // a default-made Offer, not an error, so a caller can't tell a miss except by looking at the
    // fields.
    Offer GetOfferByOfferId(const std::string& id) const override {
        for (const Offer& offer : catalogue) {
            if (offer.id == id) {
                return offer;
            }
        }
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
    // Handed out by reference from OfferReceiveObservable, so it has to live as long as the
    // service. Nothing in this class changes its value.
    engine::ReactiveProperty<Offer> _received{Offer{}};
};

// Building the shipped shop screen with ten cells (five coin packs, five gem packs) and the daily cell,
// its controller included, then destroying it (target: under 5 ms).
void BM_Shop_BuildWithTenCells(benchmark::State& state) {
    engine::LogCapture log;
    engine::FieldCopier::Install();
    engine::Runtime runtime;
    engine::Assets assets(game::Bootstrap::ContentRoot::Find());
    auto offers = std::make_shared<BenchOffers>();
    std::string catalogue = "[";
    std::string coins;
    std::string gems;
    // Each pass appends one coin offer and one gem offer. The comma between the two is part of the
    // text, while the one in front is added only from the second pass on: i = 1 appends a comma,
    // then coins1, a comma and gems1. This leaves no comma at either end of the array.
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        catalogue += std::string(i ? "," : "") + R"({"id": "coins)" + n + R"(", "productId": "c)" + n +
                     R"(", "type": 4, "features": [{"type": 0, "Value": 500}]},)" + R"({"id": "gems)" + n +
                     R"(", "productId": "g)" + n +
                     R"(", "type": 0, "features": [{"type": 1, "Value": 100}]})";
        // Collects the quoted ids for the layout, ending as "coins0","coins1" and so on up to
        // "coins4". They must be spelled as in the catalogue text above.
        coins += std::string(i ? "," : "") + "\"coins" + n + "\"";
        gems += std::string(i ? "," : "") + "\"gems" + n + "\"";
    }
    // The loop leaves the array open, so the closing bracket is added before decoding.
    offers->catalogue = game::OffersSystem::OfferJson::DecodeOffers(catalogue + "]");
    auto remote = std::make_shared<BenchRemote>();
    // Two sections, one for each feature type. Type 0 lists the coin ids and type 1 the gem ids,
    // the same numbers the offers carry in their own features.
    remote->shopOffers = R"([{"FeatureType": 0, "OffersIds": [)" + coins +
                         R"(]}, {"FeatureType": 1, "OffersIds": [)" + gems + "]}]";
    engine::DiContainer project;
    project.Bind<game::Core::Services::RemoteConfig::IRemoteConfigService>().FromInstance(remote);
    project.Bind<game::OffersSystem::IOffersService>().FromInstance(offers);
    project.BindInstance(game::OffersSystem::ShopSettingsLoader::Load());
    project.BindInterfacesAndSelfTo<game::OffersSystem::ShopService, game::OffersSystem::IShopService>()
        .AsSingle();
    const auto screen = assets.LoadTemplate("ShopScreen");
    std::size_t cells = 0;
    for (auto _ : state) {
        engine::InstantiateParams params;
        // Injection happens before the components awake, so they can use their services from the
        // start. The callback holds the container by reference, which is why the container is
        // declared outside the loop.
        params.beforeAwake = [&project](engine::GameObject& root) { project.InjectInstance(root); };
        engine::GameObject& shop = engine::Instantiate(screen->Root(), params);
        // Read while the screen still exists. The count is reported after the loop, so a run that
        // built too few cells can be told from a fast one.
        cells = shop.GetComponent<game::UI::Root::Screens::ShopScreen>()->Items().size();
        engine::Object::Destroy(shop);
        // Carries out the destruction within the same pass, so old screens don't pile up. The cost
        // of this frame is part of the measured time.
        runtime.Frame(1.0f / 60.0f);
    }
    state.counters["cells"] = static_cast<double>(cells);
}
BENCHMARK(BM_Shop_BuildWithTenCells)->Unit(benchmark::kMicrosecond);

}  // namespace
