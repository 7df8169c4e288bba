/*
 * Times the timers of many crates together with the search of one held crate for something to
 * interact with. The setup builds a camera, a fire-emitting barrel with its effect and state data,
 * a row of burning crates and the held crate with the finder. Two frames and a first
 * FindInteractable run before timing. The loop then calls Update and Search directly instead of
 * running whole frames, and a final check rejects the result if the finder had no target.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/Uses.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonValue.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/World/InteractableObjectsBase/InteractableFinder.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"
#include "game/World/InteractableObjectsBase/InteractableOutline.h"
#include "game/World/InteractableObjectsBase/Repositories.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace {

using namespace game::InteractableObjectsBase;

// One frame of the street's props: `range(0)` statable props with running state timers and one held prop
// whose finder casts towards an emitter that accepts it.
void BM_WorldProps_TimersAndOneFinder(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    // The number must match the layer given to the barrel below.
    engine::LayerMask::SetLayerName(9, "Interactable");
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cameraObject.GetTransform().SetPosition({0.0f, 1.0f, -4.5f});
    cameraObject.AddComponent<engine::Camera>();

    auto effects = std::make_shared<EffectsConfig>();
    // Links the Blank and Burning states with Fire, the effect the barrel emits; the crate's data
    // below lists both states.
    effects->Effects = {{{StateType::Blank}, StateType::Burning, EffectType::Fire}};
    auto objects = std::make_shared<StatableObjectDataList>(StatableObjectDataList{
        {ObjectType::Crate,
         {},
         {{StateType::Blank, "", {}, false, {}}, {StateType::Burning, "", {}, false, {}}}}});
    auto effectRepository = engine::MakeWith<PersistentEffectsRepository>(effects);
    auto objectRepository = engine::MakeWith<StatableObjectRepository>(objects);

    engine::GameObject& barrel = engine::GameObject::Create("Barrel");
    barrel.SetLayer(9);
    barrel.GetTransform().SetPosition({0, 0.9f, 1.3f});
    barrel.AddComponent<engine::BoxCollider>();
    barrel.AddComponent<InteractableOutline>();
    auto& emitter = barrel.AddComponent<InteractableObject>();
    emitter.SetInteractableEffect(EffectType::Fire);
    // Both repositories are passed by hand, as this benchmark has no container to inject them.
    emitter.SetDependencies(nullptr, effectRepository, objectRepository);

    // The huge duration keeps the timers from running out, so an iteration measures ticking and
    // not the change to Burned.
    const StateSettings burning{StateType::Burning, true, StateType::Burned, 1e9f};
    // Plain pointers for the loop, valid because the crates stay in the scene until the benchmark
    // ends.
    std::vector<StatableObject*> props;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Crate");
        // With 50 crates the row spans x from -5.0 to 4.8.
        object.GetTransform().SetPosition({-5.0f + 0.2f * static_cast<float>(i), 0.2f, 0});
        auto& prop = object.AddComponent<Crate>();
        prop.SetStateTimer(burning);
        props.push_back(&prop);
    }
    engine::GameObject& held = engine::GameObject::Create("Held");
    held.GetTransform().SetPosition({0, 0.95f, 0});
    // The object type is set through the base class's fields; the cast selects StatableObject as
    // the type to read into.
    engine::JsonCodec::FromJson(engine::JsonValue::Parse(R"({"_objectType": "Crate"})"),
                                static_cast<StatableObject&>(held.AddComponent<Crate>()));
    auto& finder = held.AddComponent<InteractableFinder>();
    // Frames before the loop let the new components start and settle, which would otherwise
    // distort the first iteration.
    runtime.Frame(1.0f / 60.0f);
    runtime.Frame(1.0f / 60.0f);
    finder.FindInteractable();
    for (auto _ : state) {
        // Update is called by hand, so physics, rendering and the other work of a frame stay out
        // of the figure.
        for (StatableObject* prop : props) {
            prop->Update();
        }
        finder.Search();
    }
    // A search that hits nothing is cheaper and would give a misleading time, so the run is
    // reported as an error instead.
    if (!finder.OutlineShown()) {
        state.SkipWithError("the finder found no emitter");
    }
}
BENCHMARK(BM_WorldProps_TimersAndOneFinder)->Arg(50);

}  // namespace
