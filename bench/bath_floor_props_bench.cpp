#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/Locations/Bath/Props/FloorProps_test.h"
#include "game/Locations/Bath/Props/TeethProps.h"
#include "game/Locations/Bath/Props/UrineProps.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace {

using game::Locations::Bath::Props::TeethProps;
using game::Locations::Bath::Props::UrineProps;

// One frame of the bathroom test scene (the real cat idling) with the wind-up teeth running, the broom
// sweeping a puddle and two wet floors watching for the cat; `props` 0 is the same scene without them, so
// the props' share is the difference (target for that share: under 30 microseconds).
void BM_Bath_FrameWithTeethBroomAndSlipVolumes(benchmark::State& state) {
    engine::LogCapture log;
    game::Locations::Bath::Testing::BathScene scene;
    game::Locations::Bath::Props::Testing::FloorProps floor(scene);
    scene.Seconds(0.5f);
    const bool props = state.range(0) != 0;
    game::InteractableObjectsBase::StatableObject* broom = nullptr;
    int puddles = 0;
    engine::GameObject* swept = nullptr;
    auto sweep = [&] {
        if (swept) {
            engine::Object::Destroy(*swept);
        }
        UrineProps& puddle = *floor
                                  .Spawn("PF_UrinePuddle",
                                         {game::Locations::Bath::Props::Testing::FloorProps::Id(
                                             "bathroom/urine_" + std::to_string(++puddles))},
                                         {-3, 0, -2})
                                  .GetComponent<UrineProps>();
        swept = &puddle.GetGameObject();
        scene.Frames(2);
        puddle.Interact(*broom);
    };
    if (props) {
        TeethProps& teeth = *floor.Spawn("PF_Teeth", {}, {5, 0.3f, -3}).GetComponent<TeethProps>();
        floor.Spawn("PF_WetFloorSign", {}, {3, 0, -1});
        broom = &scene.Prop("PF_Broom", {-2, 0.8f, -2});
        scene.Frames(2);
        scene.bath->Resolve<game::Cat::PropsInteraction::IRigidbodyConnectorService>()->BodyReleased().Raise(
            teeth.GetComponent<engine::Rigidbody>(), false);
        scene.Seconds(1.5f);
        sweep();
    }
    int frames = 0;
    for (auto _ : state) {
        scene.Frames(1);
        if (props && ++frames % 240 == 0) {
            state.PauseTiming();
            sweep();
            state.ResumeTiming();
        }
    }
    state.counters["puddles"] = puddles;
}
BENCHMARK(BM_Bath_FrameWithTeethBroomAndSlipVolumes)->Arg(0)->Arg(1);

}  // namespace
