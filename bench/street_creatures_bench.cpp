#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/Rigidbody.h"
#include "game/Locations/Street/Bird/PigeonController.h"
#include "game/Locations/Street/Props/GoldenEgg.h"
#include "game/Locations/Street/Rat/Rat.h"
#include "game/Locations/Street/StreetScene_test.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace {

using game::Locations::Street::Testing::StreetScene;

// One street frame with a rat running along the street, a pigeon in its idle cycle, the golden egg's glow
// and the four pieces of decor, one of them tapped every half second (target: under 30 microseconds).
void BM_Street_FrameWithRatPigeonGoldenEggAndDecor(benchmark::State& state) {
    engine::LogCapture log;
    StreetScene scene;
    // A target far down the street: the rat runs for the whole benchmark.
    scene.location->ObjectsProvider->RatTargetPoint->SetPosition({-1.0e6f, 0, 0.5f});
    auto& rat = scene.SpawnComponent<game::Locations::Street::Rat::Rat>("PF_Rat", {10, 0, 0.5f});
    rat.Run();
    scene.SpawnComponent<game::Locations::Street::Bird::PigeonController>("PF_Pigeon", {1, 0, -0.8f});
    auto& egg =
        scene.SpawnComponent<game::Locations::Street::Props::GoldenEgg>("PF_GoldenEgg", {2.5f, 0.3f, -0.5f});
    egg.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    egg.Glow();
    game::Cat::PropsInteraction::ClickableObject* decor[] = {
        scene.Spawn("PF_AirConditioner", {-4.5f, 2.4f, 1.95f})
            .GetComponent<game::Cat::PropsInteraction::ClickableObject>(),
        scene.Spawn("PF_Flower", {6.6f, 0, 1.4f})
            .GetComponent<game::Cat::PropsInteraction::ClickableObject>(),
        scene.Spawn("PF_Hydrant", {-8, 0, 1.2f}).GetComponent<game::Cat::PropsInteraction::ClickableObject>(),
        scene.Spawn("PF_StreetLight", {7.6f, 0, 1.8f})
            .GetComponentInChildren<game::Cat::PropsInteraction::ClickableObject>(true)};
    scene.Frames(2);
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (++frames % 30 == 0) {
            decor[(frames / 30) % 4]->Click();
        }
        scene.runtime.Frame(1.0f / 60.0f);
    }
    state.counters["ratRunning"] = rat.IsRunning() ? 1 : 0;
    state.counters["glowing"] = egg.Glowing() ? 1 : 0;
}
BENCHMARK(BM_Street_FrameWithRatPigeonGoldenEggAndDecor);

}  // namespace
