#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "game/Locations/Street/Places/SwingZone.h"
#include "game/Locations/Street/Places/TrampolineCatInteractableObject.h"
#include "game/Locations/Street/SwingController.h"
#include "game/Locations/Street/Trampoline.h"
#include "game/Locations/Street/TrampolineProp.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"

namespace {

using game::CatInteractableObjectsBase::TrampolineCatInteractableObject;
using game::CatInteractableObjectsBase::Testing::PlaceScene;
using game::Locations::Street::TrampolineProp;

// One frame of the trampoline ride with its place: the body held, the cat jumping high, every landing
// a use counted by the place (target: under 20 microseconds).
void BM_Trampoline_RideFrameWithItsPlace(benchmark::State& state) {
    engine::LogCapture log;
    PlaceScene scene({{"trampolineUsagesPerInteraction", 1 << 30}, {"trampolineUsagesPerSession", 1 << 30}});
    engine::GameObject& object = scene.Place("PF_Trampoline");
    scene.Frames(2);
    auto* place = object.GetComponent<TrampolineCatInteractableObject>();
    TrampolineProp* prop = place->Prop();
    prop->SetIsCatOnTrampoline(true);
    prop->GetTrampoline()->HandlePointerDown();
    const float body = prop->GetTrampoline()->GetTransform().Position().x;
    std::int64_t frames = 0;
    for (auto _ : state) {
        prop->UpdateTrampoline();
        if (prop->CatPosition().y <= prop->SurfaceY()) {
            prop->SetCatPosition({body, prop->SurfaceY(), 0.0f});
        }
        if (++frames % 4096 == 0) {
            scene.animations->Played.clear();
            scene.animations->Tricks.clear();
        }
    }
    benchmark::DoNotOptimize(prop->CatPosition());
    state.counters["uses"] = static_cast<double>(
        scene.counts().GetSessionUsagesCount(game::BreakableObjectsService::BreakableObjectType::Trampoline));
}
BENCHMARK(BM_Trampoline_RideFrameWithItsPlace);

// One frame of a swing ride: the seat on its two physical ropes, pushed every second, with the cat on it
// and its place, in the game scene with the cat (target: under 150 microseconds).
void BM_Swing_RideFrameWithItsRopes(benchmark::State& state) {
    engine::LogCapture log;
    PlaceScene scene({{"swingUsagesPerInteraction", 1 << 30}, {"swingUsagesPerSession", 1 << 30}});
    engine::GameObject& object = scene.Place("PF_Swing");
    scene.Frames(2);
    auto* zone = object.GetComponent<game::CatInteractableObjectsBase::SwingZone>();
    zone->OnClick();
    scene.Frames(3);
    game::Locations::Street::SwingController* swing = zone->Controller();
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (frames++ % 60 == 0) {
            swing->HandlePointerDown();
            swing->HandlePointerUp();
        }
        scene.gameplay.cat.runtime.Frame(1.0f / 60.0f);
    }
    state.counters["pushes"] = swing->InteractCount;
}
BENCHMARK(BM_Swing_RideFrameWithItsRopes);

// The same game scene without a ride, for comparison.
void BM_Swing_SceneFrameWithoutARide(benchmark::State& state) {
    engine::LogCapture log;
    PlaceScene scene;
    scene.Place("PF_Swing");
    scene.Frames(2);
    for (auto _ : state) {
        scene.gameplay.cat.runtime.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_Swing_SceneFrameWithoutARide);

}  // namespace
