// Confirming a store purchase: every save package written with the transaction recorded, the
// preferences store flushed, then the store told (target: under 30 ms with 50 packages of 1 MB).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/SavedPackages.h"
#include "engine/async/TaskScheduler.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBusInstaller.h"
#include "engine/json/FieldVisitor.h"
#include "engine/prefs/Preferences.h"
#include "game/Core/Services/Analytics/IAnalyticsService.h"
#include "game/Core/Services/InApp/InAppService.h"
#include "game/Core/Services/InApp/InAppServiceInstaller.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Core/Signals/ProductsRestoredSignal.h"
#include "game/Utils/Testing/TempDir.h"
#include "packages/inapp/Testing/StoreTestKit.h"
#include "vendors/billing/BillingSimulation.h"

namespace {

using namespace game::Core::Services;

// A remote config whose tasks are already complete, so start-up does not wait for it. Only the key
// "products" has a value, a list with the single product "gems", which is the id that Buy asks
// for; other keys give an empty variant.
class Remote final : public RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }

protected:
    RemoteConfig::ParameterVariant GetValue(std::string_view key) override {
        return key == "products" ? RemoteConfig::ParameterVariant(R"([{"id": "gems", "type": 0}])")
                                 : RemoteConfig::ParameterVariant();
    }
    bool HasValue(std::string_view) override { return false; }
};

// Analytics that drops what it is given, so that no reporting cost enters the timing. The instance
// id comes in a completed task, so a caller that awaits it is not held up.
class Quiet final : public Analytics::IAnalyticsService {
public:
    engine::Task<void> Bootstrap(bool) override { return engine::Task<void>::Completed(); }
    void TrackEvent(const std::string&, const std::string&, std::optional<Analytics::EventParameters>,
                    std::optional<Analytics::EventParameters>) override {}
    void SetUserProperty(const std::string&, const engine::JsonValue&) override {}
    void SetUserId(const std::string&) override {}
    engine::Task<std::string> GetFirebaseAppInstanceID() override {
        return engine::Task<std::string>::FromResult(std::string("bench"));
    }
    void SetAppsFlyerCampaign(const game::Analytics::AppsFlyerModule::AppsFlyerCampaignData&) override {}
};

// Lets a plain loop start a purchase and look for its result some frames later: `out` stays empty
// until the awaited call returns. Both parameters are references used across the suspension, so
// the service and the optional must outlive the coroutine.
engine::Task<> Buy(InApp::InAppService& service, std::optional<game::Quillo::InApp::PurchaseData>& out) {
    out = co_await service.PurchaseProduct("gems");
}

// Wires the saving and in-app services to a simulated store, makes one purchase for each iteration
// outside the timing, and measures ConfirmPurchase alone.
void BM_ConfirmPurchase50Packages1MB(benchmark::State& state) {
    // Declared first and so destroyed last: the store and the preferences are both given this
    // folder.
    game::Utils::Testing::TempDir dir;
    engine::TaskScheduler scheduler;
    engine::TaskScheduler::Scope scope(scheduler);
    const auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Each frame advances the scheduler by 0.1, so frames(5) covers 0.5 and frames(3)
            // covers 0.3.
            scheduler.RunFrame(0.1f);
        }
    };
    vendors::billing::BillingSimulation store(game::Quillo::InApp::Testing::StoreCatalogue(),
                                              dir.Path().string());
    auto prefs = std::make_shared<engine::Preferences>(dir.Path());
    engine::DiContainer container;
    container.Install<engine::SignalBusInstaller>();
    container.DeclareSignal<game::Core::Signals::AppBootstrappedSignal>();
    container.DeclareSignal<game::Core::Signals::ProductsRestoredSignal>();
    container.DeclareSignal<game::Core::Signals::AppStateChangeSignal>();
    container.BindInstance(prefs);
    container.BindInstance<RemoteConfig::IRemoteConfigService>(std::make_shared<Remote>());
    container.BindInstance<Analytics::IAnalyticsService>(std::make_shared<Quiet>());
    container.BindInterfacesAndSelfTo<Saving::SavingService, Saving::ISavingService>().AsSingle();
    container.Install<InApp::InAppServiceInstaller>();
    container.Start();
    auto saving = container.Resolve<Saving::ISavingService>();
    auto service = container.Resolve<InApp::InAppService>();
    service->SetNetworkStatusChecker(game::Quillo::InApp::Testing::Checker(
        std::make_shared<game::Quillo::InApp::Testing::SwitchableHttp>()));
    service->SetTransactionReporter([](const vendors::billing::Product&) {});
    // Saving starts ahead of the in-app service, and five frames let both start-ups move on before
    // the bootstrapped signal is fired. The tasks stay in locals until the function ends.
    engine::Task<void> savingStart = saving->Bootstrap();
    engine::Task<void> start = service->Bootstrap();
    frames(5);
    container.Resolve<engine::SignalBus>()->Fire(game::Core::Signals::AppBootstrappedSignal{});

    // Filled once the saving service has been started and before the loop, so that the first
    // confirmation already has the full load to write.
    const auto packages = bench::FillPackages(*saving);
    std::size_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<game::Quillo::InApp::PurchaseData> bought;
        // Each confirmation gets a purchase of its own. The detached coroutine writes into
        // `bought`, which lives for this iteration only, and the frames below give it time to
        // finish.
        Buy(*service, bought).Forget();
        frames(3);
        // The optional is dereferenced below, so an empty one has to end the run here.
        if (!bought) {
            state.SkipWithError("the purchase did not arrive");
            break;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(service->ConfirmPurchase(*bought));
        state.PauseTiming();
        // The stored size is read back after the first confirmation, as the sum of the lengths of
        // package0 to package49. Once it is above zero the 50 long strings are not read again.
        if (bytes == 0) {
            for (int p = 0; p < 50; ++p) {
                bytes += prefs->GetString("savedKeys/package" + std::to_string(p)).size();
            }
        }
        state.ResumeTiming();
    }
    state.counters["stored_bytes"] = static_cast<double>(bytes);
    // Disposed explicitly while the scheduler, the store and the folder still exist.
    container.Dispose();
}
BENCHMARK(BM_ConfirmPurchase50Packages1MB)->Unit(benchmark::kMillisecond);

}  // namespace
