#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "game/Locations/Market/SecurityCamera/CameraProps.h"
#include "game/Locations/Market/Testing_test.h"

namespace {

using game::Locations::Market::SecurityCamera::CameraProps;

// The security camera's physics-step tick with the cat in range: the look point and a quarter of the way
// toward the cat (target: under 10 microseconds).
void BM_SecurityCamera_FollowTickWithTheCatInRange(benchmark::State& state) {
    engine::LogCapture log;
    game::Locations::Market::Testing::MarketScene scene;
    auto& camera = scene.SpawnComponent<CameraProps>("PF_MarketFruitArea", {-1.25f, 0, 0});
    scene.Frames(3);
    if (camera.CurrentState() != CameraProps::State::Follow) {
        state.SkipWithError("the cat is not in the camera's range");
        return;
    }
    for (auto _ : state) {
        camera.FixedTick();
    }
    benchmark::DoNotOptimize(camera.Head()->LocalRotation());
}
BENCHMARK(BM_SecurityCamera_FollowTickWithTheCatInRange);

}  // namespace
