/*
 * Times one search step of the place finder, repeated on a state that is built once. The setup
 * puts two places in the scene, creates the finder through the container, then grabs the cat's
 * body and lifts it through the connector. The loop runs no frames, so the measured cost is the
 * step itself and not the physics around it.
 */
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/Rigidbody.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/InputRelated/InputData.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableFinder.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"

namespace {

using game::CatInteractableObjectsBase::CatInteractableFinder;
using game::CatInteractableObjectsBase::Testing::PlaceScene;
using game::InputRelated::InputData;
using game::InputRelated::InputTriggerType;

// The place finder's step while the cat is dragged, nearly still, over the street's trampoline with the
// swing beside it: the capsule cast, the place's outline and the cat's flag (target: under 30
// microseconds).
void BM_CatInteractableFinder_StepWhileDragged(benchmark::State& state) {
    engine::LogCapture log;
    PlaceScene scene;
    scene.Place("PF_Trampoline").GetTransform().SetPosition({0.0f, 0.0f, 0.6f});
    scene.Place("PF_Swing").GetTransform().SetPosition({4.0f, 0.0f, 0.6f});
    engine::GameObject& object = engine::GameObject::Create("CatInteractableFinder");
    auto& finder = scene.container->InstantiateComponent<CatInteractableFinder>(object);
    finder.SetNeedLayerMask(engine::LayerMask::GetMask({"Interactable"}));
    scene.Frames(3);
    auto connector = scene.container->Resolve<game::Cat::PropsInteraction::IRigidbodyConnectorService>();
    engine::Rigidbody& body = scene.gameplay.cat.BodyOf(game::Cat::BodyPartType::Body);
    engine::Vector3 finger = body.Position();
    connector->HandleInput(InputData(InputTriggerType::PointerDown, finger, &body));
    // The first offset raises the finger by 1.3 and the second adds nothing, so a body grabbed at
    // height 0.5 is pulled to 1.8 and then held there for one more frame.
    for (const engine::Vector3& by : {engine::Vector3{0, 1.3f, 0}, engine::Vector3{0, 0, 0}}) {
        finger = finger + by;
        connector->HandleInput(InputData(InputTriggerType::Drag, finger, nullptr));
        scene.Frame();
    }
    for (auto _ : state) {
        finder.SearchStep();
    }
    // Reports 1 or 0, so a run whose last step found no place can be told from one that did.
    state.counters["found"] = finder.FoundInteractable() != nullptr ? 1 : 0;
}
BENCHMARK(BM_CatInteractableFinder_StepWhileDragged);

}  // namespace
