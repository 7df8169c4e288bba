/*
 * Times frames of a washing scene built once before the loop: a cat with its regions of bubbles, a
 * soap and a washer made from the two JSON texts below. Each iteration moves the held soap and
 * washer to their next spots along the row and then runs one frame of the shared Runtime. The
 * bubble config goes into the container before the cat is made from it, and both tools are picked
 * before the loop moves them. The step counter alone decides positions and soap kind, so runs
 * follow the same path.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "game/Care/WashingZone/Soap.h"
#include "game/Care/WashingZone/Washer.h"
#include "game/Care/WashingZone/Washing_test.h"
#include "game/Hud/UI/UiTesting_test.h"

namespace {

using namespace game::WashingZone;
using Testing::Ref;

// The soap's references name its own children: Lather holds the trigger sphere, one unit along z
// from the body, and Model holds the mesh. A renamed child needs the same new name in the matching
// "ref".
const char* SOAP = R"({"name": "Soap", "components": [
    {"type": "Rigidbody", "fields": {"_isKinematic": true, "_useGravity": false}},
    {"type": "BoxCollider", "fields": {"_size": {"x": 0.3, "y": 0.2, "z": 0.3}}},
    {"type": "Soap", "fields": {"_collider": {"ref": "", "component": "BoxCollider"},
        "_soapingCollider": {"ref": "Lather", "component": "SphereCollider"},
        "_model": {"ref": "Model", "component": "Transform"}}}],
    "children": [{"name": "Lather", "position": {"x": 0, "y": 0, "z": 1},
                  "components": [{"type": "SphereCollider", "fields": {"_isTrigger": true, "_radius": 0.12}}]},
                 {"name": "Model", "components": [{"type": "MeshFilter", "fields": {"_mesh": "Cube"}}, {"type": "MeshRenderer"}]}]})";

// The Drop child starts inactive and is what the "_cleaner" reference points at; Spawn and Can are
// bare transforms for the other two references.
const char* WASHER = R"({"name": "Washer", "components": [
    {"type": "Rigidbody", "fields": {"_isKinematic": true, "_useGravity": false}},
    {"type": "BoxCollider"},
    {"type": "Washer", "fields": {"_emissionRate": 0.1, "_cleaner": {"ref": "Drop", "component": "WasherCleaner"},
        "_spawnPoint": {"ref": "Spawn", "component": "Transform"}, "_canView": {"ref": "Can", "component": "Transform"}}}],
    "children": [{"name": "Spawn"}, {"name": "Can"},
      {"name": "Drop", "active": false, "components": [
        {"type": "Rigidbody", "fields": {"_isKinematic": true, "_useGravity": false}},
        {"type": "SphereCollider", "fields": {"_isTrigger": true, "_radius": 0.05}},
        {"type": "WasherCleaner", "fields": {"_speed": 3}}]}]})";

// One frame of a wash: a soap dragged along a washing cat of 30 regions of 8 bubbles (lathering them in
// turn with two kinds, so regions are re-lathered and their bubbles burst and grow) while the held washer
// sprays its drop pool over the row.
void BM_Washing_DragASoapOverThirtyRegionsWithDrops(benchmark::State& state) {
    // Writing log lines to stderr would otherwise count in the measured time.
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    // Equal to the frame time passed to Frame below, so fixed and frame time advance at the same
    // rate.
    engine::Time::SetFixedDeltaTime(1.0f / 60.0f);
    engine::DiContainer container;
    container.BindInstance(std::make_shared<BubbleConfig>());
    WashingCat& cat = Testing::MakeWashingCat(container, 30, 8);
    // A constant roll in place of a varying one keeps the work the same from run to run.
    cat.CatView()->SetRollSource([] { return 0.5f; });
    cat.GenerateBubbles();
    const auto soapTemplate = game::UI::Testing::TemplateFromJson("Soap", SOAP);
    const auto washerTemplate = game::UI::Testing::TemplateFromJson("Washer", WASHER);
    Soap& soap = *engine::Instantiate(soapTemplate->Root()).GetComponent<Soap>();
    Washer& washer = *engine::Instantiate(washerTemplate->Root()).GetComponent<Washer>();
    washer.GetTransform().SetPosition({-2.0f, 2.5f, 0.0f});
    // Runs one frame before the tools are picked, which keeps first-frame work out of the timing.
    runtime.Frame(1.0f / 60.0f);
    SoapConfigData lime;
    lime.Type = SoapType::LIME;
    SoapConfigData ufo;
    ufo.Type = SoapType::UFO;
    ufo.BubbleMesh = "Cube";
    soap.SetData(lime);
    soap.Pick();
    washer.Pick();
    int step = 0;
    for (auto _ : state) {
        const int region = step % 30;
        // The soap kind changes only at the start of a pass: lime at step 0, ufo at step 30, lime
        // again at step 60.
        if (region == 0) {
            soap.SetData((step / 30) % 2 ? ufo : lime);
        }
        // x goes from -2.0 at region 0 to 3.8 at region 29, then jumps back to the start.
        soap.MovePosition({-2.0f + 0.2f * static_cast<float>(region), 1.0f, 0.0f});
        // Half a row ahead of the soap: at step 0 the washer is at x = 1.0, and at step 15 it
        // wraps to -2.0.
        washer.MovePosition({-2.0f + 0.2f * static_cast<float>((step + 15) % 30), 2.5f, 0.0f});
        runtime.Frame(1.0f / 60.0f);
        ++step;
    }
    // Read once after the loop; a zero here would tell that the timed frames left no lather.
    state.counters["lathered"] = static_cast<double>(cat.ActiveContainerCount());
}
BENCHMARK(BM_Washing_DragASoapOverThirtyRegionsWithDrops)->Unit(benchmark::kMicrosecond);

}  // namespace
