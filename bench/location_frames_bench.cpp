#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/Bootstrap/ContentRoot.h"
#include "game/Bootstrap/GameRun_test.h"
#include "game/Bootstrap/StartUpTesting_test.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Utils/Testing/TempDir.h"
#include "game/World/GameLocations/ILocationService.h"
#include "packages/navigation/Queue/QueueNavigator.h"

namespace {

using game::GameLocations::LocationType;

// The whole game on a fresh save, as catgame runs it headless, standing in `location` with the offer
// modals taken away and the switch's own frames run out.
class LocationRun {
public:
    explicit LocationRun(LocationType location) {
        engine::Log::SetStderrEnabled(false);
        auto settings = game::Bootstrap::Testing::RunSettings(_data.Path());
        settings.ContentRoot = game::Bootstrap::ContentRoot::Find();
        _run = std::make_unique<game::Bootstrap::Testing::GameRun>(settings);
        CloseModals();
        if (location != LocationType::STREET) {
            auto service = _run->Scene().Resolve<game::GameLocations::ILocationService>();
            engine::Task<void> load =
                service->LoadLocation(location, game::GameLocations::LocationLoadingPlace::Needs, false);
            for (int i = 0; i < 600 && service->CurrentLocation().Value() != location; ++i) {
                _run->Frame();
            }
            _run->Frames(240);
            CloseModals();
        }
        _queue =
            _run->Project().TryResolve<game::Navigation::Queue::QueueNavigator>("OffersHorizontalNavigator");
    }

    game::Bootstrap::Testing::GameRun& Run() { return *_run; }

    // One frame; a modal that came up meanwhile is taken away outside the timing. Out of line, so that
    // a profiler can collect the timed frames alone (valgrind --toggle-collect='*LocationRun::Frame*').
    [[gnu::noinline]] void Frame(benchmark::State& state, std::string_view steps = {},
                                 const engine::Vector3& at = engine::Vector3::zero) {
        if (_queue && _queue->QueueSize() > 0) {
            state.PauseTiming();
            CloseModals();
            state.ResumeTiming();
        }
        _run->Frame(steps, at);
    }

private:
    void CloseModals() {
        game::Bootstrap::Testing::DismissOffers(_run->Project(), [this] { _run->Frames(60); });
    }

    game::Utils::Testing::TempDir _data;
    std::unique_ptr<game::Bootstrap::Testing::GameRun> _run;
    std::shared_ptr<game::Navigation::Queue::QueueNavigator> _queue;
};

void IdleFrames(benchmark::State& state, LocationType location) {
    LocationRun run(location);
    for (auto _ : state) {
        run.Frame(state);
    }
}

// An idle frame of the street (the cat standing, no pointer). Target: under 100 us.
void BM_Frame_StreetIdle(benchmark::State& state) {
    IdleFrames(state, LocationType::STREET);
}
BENCHMARK(BM_Frame_StreetIdle)->Unit(benchmark::kMicrosecond);

// An idle frame of the bathroom. Target: under 100 us.
void BM_Frame_BathroomIdle(benchmark::State& state) {
    IdleFrames(state, LocationType::BATHROOM);
}
BENCHMARK(BM_Frame_BathroomIdle)->Unit(benchmark::kMicrosecond);

// An idle frame of the mall. Target: under 100 us.
void BM_Frame_MallIdle(benchmark::State& state) {
    IdleFrames(state, LocationType::MALL);
}
BENCHMARK(BM_Frame_MallIdle)->Unit(benchmark::kMicrosecond);

// An idle frame of the basement. Target: under 100 us.
void BM_Frame_BasementIdle(benchmark::State& state) {
    IdleFrames(state, LocationType::BASEMENT);
}
BENCHMARK(BM_Frame_BasementIdle)->Unit(benchmark::kMicrosecond);

// A frame of the street while the finger drags the cat up and down above the ground, moving every
// frame. Target: under 100 us.
void BM_Frame_StreetDraggingTheCat(benchmark::State& state) {
    LocationRun run(LocationType::STREET);
    engine::Camera& camera = *engine::Camera::Main();
    const engine::Vector3 torso(0, 0.6f, 0);
    run.Run().Frame("d", camera.WorldToScreenPoint(torso));
    for (int i = 1; i <= 8; ++i) {
        run.Run().Frame(
            "m", camera.WorldToScreenPoint(torso + engine::Vector3(0, 0.2f * static_cast<float>(i), 0)));
    }
    int frame = 0;
    for (auto _ : state) {
        const float up = 1.2f + 0.05f * static_cast<float>(frame % 20 < 10 ? frame % 10 : 10 - frame % 10);
        run.Frame(
            state, "m",
            camera.WorldToScreenPoint(torso + engine::Vector3(0.02f * static_cast<float>(frame % 7), up, 0)));
        ++frame;
    }
    const game::Cat::CatState* held =
        run.Run().Scene().Resolve<game::Cat::ISpawnCatService>()->GetCat().CurrentState();
    state.counters["dragged"] = held != nullptr && held->StateName() == "CatDragState" ? 1 : 0;
}
BENCHMARK(BM_Frame_StreetDraggingTheCat)->Unit(benchmark::kMicrosecond);

}  // namespace
