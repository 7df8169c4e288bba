// The decision of an offer request up to its first presenter: restrictions, the timeout, the exhaustion
// and weight bands, the placement's groups, the tier map and the strategy's order, with ten offer types
// in five groups (target: under 50 us).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/AppSession/IAppSessionService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Monetisation/OffersSystem/OfferPresentingService.h"

namespace {

using namespace game;
using Core::Services::RemoteConfig::ParameterVariant;

// A remote config served from a map of strings, which the benchmark fills before the container
// starts. A key that is not in the map gives an empty variant, and HasValue agrees with that.
class Remote final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    std::map<std::string, std::string> Values;
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

protected:
    ParameterVariant GetValue(std::string_view key) override {
        auto it = Values.find(std::string(key));
        return it == Values.end() ? ParameterVariant() : ParameterVariant(it->second);
    }
    bool HasValue(std::string_view key) override { return Values.contains(std::string(key)); }
};

// Fixed session data, so that the decision does not depend on earlier runs: the session number is
// 4 and the last quit time is a default DateTime.
class Session final : public Core::Services::AppSession::IAppSessionService {
public:
    void Bootstrap() override {}
    engine::DateTime GetLastSessionQuitTime() override { return engine::DateTime(); }
    int GetSessionNumber() override { return 4; }
};

// Sets up OfferPresentingService with a full set of configuration, checks one decision, and then
// times the same decision for the same placement again and again.
void BM_OfferDecisionWithTenOfferTypes(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "offers-bench-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so the text must be writable, and from here
    // on `pattern` holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("no scratch folder");
        return;
    }
    {
        // This inner scope ends before the folder is removed, so the locals that use the folder
        // are gone by then.
        auto bus = std::make_shared<engine::SignalBus>();
        bus->DeclareSignal<Core::Signals::AppStateChangeSignal>();
        auto saving = engine::MakeWith<Core::Services::Saving::SavingService>(
            bus, std::make_shared<engine::Preferences>(pattern));
        engine::Task<void> start = saving->Bootstrap();
        auto remote = std::make_shared<Remote>();
        std::string tiers = "[";
        std::string groups = "[";
        const char* tierNames[] = {"S", "A", "B", "C"};
        for (int i = 0; i < 10; ++i) {
            // Tiers go round by i % 4: Offer0, 4 and 8 are S, Offer1, 5 and 9 are A, Offer2 and 6
            // are B, Offer3 and 7 are C. The comma is left out before the first entry only, which
            // keeps the array valid JSON.
            tiers += std::string(i ? "," : "") + R"({"Type": "Offer)" + std::to_string(i) +
                     R"(", "Tier": ")" + tierNames[i % 4] + R"("})";
        }
        for (int g = 0; g < 5; ++g) {
            // Group g holds offers 2g and 2g + 1, so group4 has Offer8 and Offer9, and each of the
            // ten offers belongs to exactly one group.
            groups += std::string(g ? "," : "") + R"({"Type": "group)" + std::to_string(g) +
                      R"(", "Offers": ["Offer)" + std::to_string(2 * g) + R"(", "Offer)" +
                      std::to_string(2 * g + 1) + R"("]})";
        }
        // The values are chosen to let all ten offers through. StartSession lists all five groups
        // and is not among the restricted placements. The start weight 41 lies in the band 41 to
        // 60, which lists all four tiers; the band below it lists only C and B, which cover just
        // Offer2, 3, 6 and 7. The single exhaustion band spans 0 to 100.
        remote->Values = {
            {"offerTypeTier", tiers + "]"},
            {"offerGroups", groups + "]"},
            {"placementToOfferGroup",
             R"([{"Placement": "Other", "Groups": ["group0"]},
                 {"Placement": "StartSession", "Groups": ["group4", "group3", "group2", "group1", "group0"]}])"},
            {"weightGroups", R"([{"MinWeight": 1, "MaxWeight": 40, "TiersToShow": ["C", "B"]},
                                 {"MinWeight": 41, "MaxWeight": 60, "TiersToShow": ["C", "B", "A", "S"]}])"},
            {"exhaustionGroups", R"([{"MinExhaustion": 0, "MaxExhaustion": 100, "CascadeNumber": 3}])"},
            {"offerTierWeights", R"([{"Tier": "S", "Weight": 4}, {"Tier": "A", "Weight": 3},
                                     {"Tier": "B", "Weight": 2}, {"Tier": "C", "Weight": 1}])"},
            {"restrictPlacements", R"(["Shop", "Inventory"])"},
            {"startMonetizationWeight", "41"},
            {"maxMonetizationWeight", "60"},
            {"maxUserExhaustion", "100"},
            {"offerShowTimeout", "90"},
            {"cascadeStrategy", "FirstToEnd"},
        };
        auto container = std::make_shared<engine::DiContainer>();
        container->BindInstance<Core::Services::RemoteConfig::IRemoteConfigService>(remote);
        container->BindInstance<Core::Services::Saving::ISavingService>(saving);
        container->BindInstance<Core::Services::AppSession::IAppSessionService>(std::make_shared<Session>());
        container->BindInterfacesAndSelfTo<OffersSystem::OfferPresentingService>().AsSingle();
        container->Start();
        auto service = container->Resolve<OffersSystem::OfferPresentingService>();
        service->Bootstrap();
        // A decision that drops offers would be quicker and would measure less work, so the count
        // is checked first. After SkipWithError the timed loop does not run, and as there is no
        // return, the container is still disposed and the folder removed.
        if (service->DecideOffers("StartSession").size() != 10) {
            state.SkipWithError("the decision does not list the ten offer types");
        }
        for (auto _ : state) {
            benchmark::DoNotOptimize(service->DecideOffers("StartSession"));
        }
        // Disposed while the saving service and the configuration it was bound to are still held
        // by this scope.
        container->Dispose();
    }
    std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_OfferDecisionWithTenOfferTypes)->Unit(benchmark::kMicrosecond);

}  // namespace
