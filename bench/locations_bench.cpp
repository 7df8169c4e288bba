/*
 * Times the two ends of saved object poses: storing one pose among many, and switching to a
 * location that has to build its objects from such records. The first benchmark drives
 * SavePositionService alone, over an in-memory saving service and a fake location service. The
 * second writes a save folder through SavingService, starts the whole game on that folder and
 * switches back and forth between the two locations that have crates. Writer and game share
 * nothing but the folder, so the save must be complete before the game is constructed.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/Preferences.h"
#include "game/Bootstrap/ContentRoot.h"
#include "game/Bootstrap/GameRun_test.h"
#include "game/Core/Services/Saving/MemorySaving_test.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/GameLocations/FakeLocationService_test.h"
#include "game/World/GameLocations/LocationBorderConfig.h"
#include "game/World/GameLocations/LocationService.h"
#include "game/World/GameLocations/SavePositionService.h"

namespace {

using game::GameLocations::LocationType;
using game::InteractableObjectsBase::EffectType;
using game::InteractableObjectsBase::ObjectType;
using game::InteractableObjectsBase::StateType;

// One pose save among `range(0)` records: the record is found by a linear search and the whole model
// re-encoded into its package (target: under 300 us with 200 records).
void BM_Locations_PoseSave(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    auto saving = std::make_shared<game::Core::Services::Saving::Testing::MemorySaving>();
    auto location = std::make_shared<game::GameLocations::Testing::FakeLocationService>();
    game::GameLocations::SavePositionService service =
        engine::ConstructWith<game::GameLocations::SavePositionService>(saving, location);
    service.Initialize();
    const int records = static_cast<int>(state.range(0));
    for (int i = 0; i < records; ++i) {
        // The ids differ, so an argument of 200 gives 200 records, street/crate_0 to
        // street/crate_199.
        service.SaveObjectData("street/crate_" + std::to_string(i), ObjectType::Crate,
                               {0.37f * static_cast<float>(i), 0.25f, 0.1f}, {0, 12.5f, 0}, 3.25f,
                               StateType::Wet, EffectType::Water);
    }
    float x = 0.0f;
    for (auto _ : state) {
        // A new x on each pass makes each save carry a changed pose rather than the one already
        // stored.
        x += 0.01f;
        // The middle record, street/crate_100 of 200, makes the linear search go through about
        // half of the list. Building the id string is part of the measured time.
        service.SaveObjectData("street/crate_" + std::to_string(records / 2), ObjectType::Crate,
                               {x, 0.25f, 0.1f}, {0, 12.5f, 0}, 3.25f, StateType::Wet, EffectType::Water);
    }
    service.Dispose();
}
BENCHMARK(BM_Locations_PoseSave)->Arg(200)->Unit(benchmark::kMicrosecond);

// Writes what an earlier run of the game on `data` saved: standing in `current`, with 40 crates carried
// into the bathroom and into the basement each.
void SaveCratesInBathroomAndBasement(const std::filesystem::path& data, LocationType current) {
    auto prefs = std::make_shared<engine::Preferences>(data);
    auto bus = std::make_shared<engine::SignalBus>();
    bus->DeclareSignal<game::Core::Signals::AppStateChangeSignal>();
    game::Core::Services::Saving::SavingService saving =
        engine::ConstructWith<game::Core::Services::Saving::SavingService>(bus, prefs);
    // Nothing in this function runs frames, so the task is not awaited and the packages are used
    // as soon as the call returns.
    saving.Bootstrap().Forget();
    game::GameLocations::SavePositionModel model;
    for (LocationType where : {LocationType::BATHROOM, LocationType::BASEMENT}) {
        for (int i = 0; i < 40; ++i) {
            // With i from 0 to 39 the crates of a location stand in a row from x = -3.0 to x =
            // 2.85. The location's name in the id keeps the two rows from sharing ids.
            model.data.push_back({"bench/" + std::string(ToString(where)) + "_" + std::to_string(i),
                                  {-3.0f + 0.15f * static_cast<float>(i), 0.3f, 0.2f},
                                  {},
                                  where,
                                  ObjectType::Crate,
                                  0.0f,
                                  StateType::Blank,
                                  EffectType::Blank});
        }
    }
    // The model is stored as its encoded text, under the key that SavePositionService itself
    // declares.
    saving.GetPackage<std::string>(game::GameLocations::SavePositionService::SAVING_POSITION_DATA_KEY, {})
        ->Item() = model.Encode();
    saving
        .GetPackage<LocationType>(game::GameLocations::LocationService::CURRENT_LOCATION,
                                  LocationType::STREET)
        ->Item() = current;
    // Both items must be set before this signal: it is the last call here, and nothing after it
    // would store a later change.
    bus->Fire(game::Core::Signals::AppStateChangeSignal(false));
}

// A switch between the bathroom and the basement in the whole game, each location building 40 crates
// from its saved records, from the call (no curtain) to LocationLoaded. The "frames" counter is the
// frames the switch took (target: within 2).
void BM_Locations_SwitchWith40Objects(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    game::Utils::Testing::TempDir data;
    // The save stands in the bathroom and the first target is the basement, so the first switch is
    // already a real change of location.
    SaveCratesInBathroomAndBasement(data.Path(), LocationType::BATHROOM);
    auto settings = game::Bootstrap::Testing::RunSettings(data.Path());
    settings.ContentRoot = game::Bootstrap::ContentRoot::Find();
    game::Bootstrap::Testing::GameRun run(settings);
    auto service = run.Scene().Resolve<game::GameLocations::ILocationService>();
    bool loaded = false;
    service->LocationLoaded().Add([&loaded](game::GameLocations::LocationLoadingPlace) { loaded = true; });
    LocationType next = LocationType::BASEMENT;
    int frames = 0;
    int switches = 0;
    for (auto _ : state) {
        // Cleared before the call, so that an event raised within LoadLocation itself is not lost.
        loaded = false;
        engine::Task<void> load =
            service->LoadLocation(next, game::GameLocations::LocationLoadingPlace::Needs, false);
        // `frames` runs on over all switches, so the bound holds for the whole benchmark; it ends
        // the wait if a location never reports itself loaded.
        while (!loaded && frames < 1000000) {
            run.Frame();
            ++frames;
        }
        ++switches;
        state.PauseTiming();
        // Work left over from the switch runs out here, neither timed nor counted in `frames`.
        run.Frames(5);
        next = next == LocationType::BASEMENT ? LocationType::BATHROOM : LocationType::BASEMENT;
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(switches);
    // Lines from the location service turn the result into an error, so that a quick but
    // incomplete load does not pass for a good time.
    if (run.Lines("LocationService:") > 0) {
        state.SkipWithError("a location did not load whole");
    }
}
// The count is fixed and even: 20 switches are ten into each location.
BENCHMARK(BM_Locations_SwitchWith40Objects)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
