/*
 * Times the choice of the cat's target position among a varying number of interest zones. The
 * positioning service is built by hand on a fake location and a stub that supplies the cat,
 * without the full cat scene. Zones are created, given their settings and passed to the service
 * before the loop, which then only asks for the position.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonCodec.h"
#include "engine/json/JsonValue.h"
#include "engine/render/Camera.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/InterestZones/CatPositioningService.h"
#include "game/Player/InterestZones/InterestZone.h"
#include "game/World/GameLocations/PathService.h"

namespace {

// Supplies a cat that the benchmark creates itself. The pointer must be set before the synchronous
// getter is called, because that getter dereferences it.
class BenchSpawn final : public game::Cat::ISpawnCatService {
public:
    game::Cat::Cat& GetCat() override { return *cat; }
    engine::Task<game::Cat::Cat*> GetCatAsync(engine::CancellationToken) override { co_return cat; }
    game::Cat::Cat* cat = nullptr;
};

// One choice of the cat's target per frame of a walk, with `range(0)` zones spread over the view.
void BM_InterestZones_GetTargetCatPosition(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Runtime runtime;
    engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject.SetTag(engine::Camera::MAIN_CAMERA_TAG);
    cameraObject.GetTransform().SetPosition({0.0f, 1.0f, -4.5f});
    cameraObject.AddComponent<engine::Camera>();
    auto location = std::make_shared<game::Cat::Testing::FakeLocationService>();
    auto spawn = std::make_shared<BenchSpawn>();
    spawn->cat = &engine::GameObject::Create("Cat").AddComponent<game::Cat::Cat>();
    auto service = engine::MakeWith<game::InterestZones::CatPositioningService>(
        engine::MakeWith<game::GameLocations::PathService>(location), location, nullptr, spawn);
    service->Initialize();
    std::vector<engine::Ref<game::InterestZones::InterestZone>> zones;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = engine::GameObject::Create("Zone");
        // Positions start at -1.5 and stop one step short of 1.5: three zones stand at -1.5, -0.5
        // and 0.5, while fifteen are 0.2 apart and end at 1.3.
        object.GetTransform().SetPosition(
            {-1.5f + 3.0f * static_cast<float>(i) / static_cast<float>(count), 0, 1});
        auto& zone = object.AddComponent<game::InterestZones::InterestZone>();
        // Weights alternate in sign, so both kinds take part in the choice: three zones get -3, 4
        // and -3.
        engine::JsonCodec::FromJson(engine::JsonValue::Parse("{\"_width\": 0.5, \"_weight\": " +
                                                             std::to_string(i % 2 ? 4 : -3) + "}"),
                                    zone);
        zones.emplace_back(&zone);
    }
    runtime.Frame(1.0f / 60.0f);
    service->SetInterestZones(zones);
    for (auto _ : state) {
        benchmark::DoNotOptimize(service->GetTargetCatPosition());
    }
    // Matches the earlier initialization and runs while the runtime and the scene's objects still
    // exist.
    service->LateDispose();
}
BENCHMARK(BM_InterestZones_GetTargetCatPosition)->Arg(3)->Arg(15);

}  // namespace
