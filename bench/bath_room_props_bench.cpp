#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/Rigidbody.h"
#include "game/Locations/Bath/BathroomInterestZones/ZonesFixture_test.h"
#include "game/Locations/Bath/Props/BulbProps.h"
#include "game/Locations/Bath/Props/Fan.h"
#include "game/Locations/Bath/Props/Ventilation.h"
#include "game/Locations/Bath/Testing_test.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/InterestZones/CatPositioningService.h"

namespace {

// One frame of the bathroom test scene (the real cat idling) with the spinning fan, the vent eyes following
// the cat, the bulb held and aimed at the finger every physics step, and the bathroom's interest zones
// (watching the locked cabin, two cabins, the mushrooms and the puddle) read once by the cat's positioning;
// `props` 0 is the same scene without them (the objects the zones watch stay), so the share of the props
// and zones is the difference (target: under 30 microseconds).
void BM_Bath_FrameWithFanEyesAimedBulbAndZones(benchmark::State& state) {
    engine::LogCapture log;
    game::Locations::Bath::Testing::BathScene scene;
    game::Locations::Bath::BathroomInterestZones::Testing::ZonesFixture zones(scene);
    scene.Seconds(0.5f);
    const bool props = state.range(0) != 0;
    auto positioning = scene.game.cat.container->Resolve<game::InterestZones::CatPositioningService>();
    if (props) {
        scene.Spawn("PF_BathFan", {1.0f, 3.0f, 1.0f});
        scene.Spawn("PF_VentEyes", {-1.0f, 3.0f, 1.0f});
        engine::GameObject& bulb = scene.Spawn("PF_HangingBulb", {0.0f, 4.0f, 0.5f});
        scene.Frames(2);
        scene.bath->Resolve<game::Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Raise(
            bulb.GetComponent<engine::Rigidbody>());
        positioning->SetInterestZones(zones.Zones());
    }
    scene.Frames(2);
    float x = 0.0f;
    for (auto _ : state) {
        scene.Frames(1);
        if (props) {
            x += positioning->GetTargetCatPosition().x;
        }
    }
    benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_Bath_FrameWithFanEyesAimedBulbAndZones)->Arg(0)->Arg(1);

// The same per-frame work alone, without the rest of the frame: the fan's step, the eyes' step, one aim of
// the held bulb and one read of the zones by the cat's positioning.
void BM_Bath_FanEyesBulbAimAndZoneRead(benchmark::State& state) {
    engine::LogCapture log;
    game::Locations::Bath::Testing::BathScene scene;
    game::Locations::Bath::BathroomInterestZones::Testing::ZonesFixture zones(scene);
    auto positioning = scene.game.cat.container->Resolve<game::InterestZones::CatPositioningService>();
    auto* fan =
        scene.Spawn("PF_BathFan", {1.0f, 3.0f, 1.0f}).GetComponent<game::Locations::Bath::Props::Fan>();
    auto* eyes = scene.Spawn("PF_VentEyes", {-1.0f, 3.0f, 1.0f})
                     .GetComponent<game::Locations::Bath::Props::Ventilation>();
    engine::GameObject& bulbObject = scene.Spawn("PF_HangingBulb", {0.0f, 4.0f, 0.5f});
    auto* bulb = bulbObject.GetComponent<game::Locations::Bath::Props::BulbProps>();
    scene.Frames(2);
    scene.bath->Resolve<game::Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyConnected().Raise(
        bulbObject.GetComponent<engine::Rigidbody>());
    positioning->SetInterestZones(zones.Zones());
    scene.Frames(2);
    float x = 0.0f;
    int i = 0;
    for (auto _ : state) {
        fan->Step(0.02f);
        eyes->Step();
        bulb->AimAt({200.0f + static_cast<float>(++i % 100), 500.0f});
        x += positioning->GetTargetCatPosition().x;
    }
    benchmark::DoNotOptimize(x);
}
BENCHMARK(BM_Bath_FanEyesBulbAimAndZoneRead);

}  // namespace
