#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace {

// One frame (one physics step) of the idle cat in its scene: the state machine and services, the
// animator playing the idle clip and the active physics puppet following it (target: under 100 us).
void BM_Cat_IdleFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    game::Cat::Testing::CatTestScene scene;
    scene.Seconds(1.0f);  // the puppet becomes active after 0.65 s
    for (auto _ : state) {
        scene.Frame();
    }
    engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_Cat_IdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
