#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "game/CatInteractableObjectsBase/PlaceScene_test.h"
#include "game/CatInteractableObjectsBase/TrampolineCatInteractableObject.h"
#include "game/Locations/Street/Trampoline.h"
#include "game/Locations/Street/TrampolineProp.h"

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

}  // namespace
