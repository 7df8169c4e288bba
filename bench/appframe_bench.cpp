#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/SavedPackages.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/json/FieldVisitor.h"
#include "engine/prefs/Preferences.h"
#include "game/Bootstrap/GameApplication.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Core/Signals/CatLoadedSignal.h"
#include "game/Utils/Testing/TempDir.h"
#include "vendors/analytics/AppAnalyticsSdk.h"
#include "vendors/attribution/AttributionSdk.h"

namespace {

// The save on a focus loss of 50 packages of about 20 KB each (1 MB of JSON in all), every package
// changed since the last save, including the store's flush. Target: under 30 ms.
void BM_FocusLossSave50Packages1MB(benchmark::State& state) {
    game::Utils::Testing::TempDir dir;
    auto prefs = std::make_shared<engine::Preferences>(dir.Path());
    auto bus = std::make_shared<engine::SignalBus>();
    bus->DeclareSignal<game::Core::Signals::AppStateChangeSignal>();
    game::Core::Services::Saving::SavingService saving =
        engine::ConstructWith<game::Core::Services::Saving::SavingService>(bus, prefs);
    saving.Bootstrap().Forget();
    const auto packages = bench::FillPackages(saving);
    std::size_t bytes = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (auto& package : packages) {
            package->Item().front().Id = round;
        }
        state.ResumeTiming();
        bus->Fire(game::Core::Signals::AppStateChangeSignal(false));
        state.PauseTiming();
        if (bytes == 0) {
            for (int p = 0; p < 50; ++p) {
                bytes += prefs->GetString("savedKeys/package" + std::to_string(p)).size();
            }
        }
        state.ResumeTiming();
    }
    state.counters["stored_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FocusLossSave50Packages1MB)->Unit(benchmark::kMillisecond);

// Game frames (1/60 s) from the first frame to AppBootstrappedSignal on a fresh data folder, and to the
// load screen's close (CatLoadedSignal, once the game scene and the cat have loaded). The chain
// holds a 0.5 s pause (30 frames); the rest should take no more than 5 frames, with either arg. arg 0:
// without the simulated vendor SDKs (the analytics and attribution ones answer at once); arg 1: with the
// shipped simulation settings, whose SDKs answer within a frame at start-up.
void BM_StartUpFramesToBootstrapped(benchmark::State& state) {
    const bool shippedSdks = state.range(0) == 1;
    double frames = 0;
    double loadScreenFrames = 0;
    for (auto _ : state) {
        game::Utils::Testing::TempDir dir;
        engine::Runtime runtime;
        std::unique_ptr<vendors::analytics::AppAnalyticsSdk> analytics;
        std::unique_ptr<vendors::attribution::AttributionSdk> attribution;
        if (!shippedSdks) {
            vendors::analytics::AnalyticsSimulationSettings analyticsSettings;
            analyticsSettings.AnswerDelaySeconds = 0;
            analytics =
                std::make_unique<vendors::analytics::AppAnalyticsSdk>(analyticsSettings, dir.Path().string());
            vendors::attribution::AttributionSimulationSettings attributionSettings;
            attributionSettings.ConversionDelaySeconds = 0;
            attribution = std::make_unique<vendors::attribution::AttributionSdk>(attributionSettings,
                                                                                 dir.Path().string());
        }
        game::Bootstrap::GameApplicationSettings settings;
        settings.DataDir = dir.Path();
        settings.SimulatedSdks = shippedSdks;
        auto application = std::make_unique<game::Bootstrap::GameApplication>(settings);
        bool bootstrapped = false;
        bool catLoaded = false;
        auto bus = application->ProjectContainer().Resolve<engine::SignalBus>();
        bus->Subscribe<game::Core::Signals::AppBootstrappedSignal>([&bootstrapped] { bootstrapped = true; });
        // The entry point closes the load screen on this signal.
        bus->Subscribe<game::Core::Signals::CatLoadedSignal>([&catLoaded] { catLoaded = true; });
        int frame = 0;
        while (!bootstrapped && frame < 1000) {
            runtime.Frame(1.0f / 60);
            ++frame;
        }
        frames = frame;
        while (!catLoaded && frame < 1000) {
            runtime.Frame(1.0f / 60);
            ++frame;
        }
        loadScreenFrames = frame;
        runtime.Shutdown();
        application.reset();
    }
    state.counters["frames"] = frames;
    state.counters["frames_to_load_screen_closed"] = loadScreenFrames;
}
BENCHMARK(BM_StartUpFramesToBootstrapped)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
