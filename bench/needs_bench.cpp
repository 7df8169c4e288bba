/*
 * Times what the cat's needs cost in two places: the tick of each frame and the encoding of the
 * two save packages. Both benchmarks start a NeedsWorld and then call AddSleep, so they measure
 * the same set of modifiers.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/json/TypeNamedJson.h"
#include "game/Care/Properties/ContinuousEnergyModifier.h"
#include "game/Care/Properties/ContinuousMoodModifier.h"
#include "game/Care/Properties/ContinuousWashingModifier.h"
#include "game/Care/Properties/ModifiersTags.h"
#include "game/Care/Properties/Testing_test.h"
#include "game/Core/Services/Saving/SaveContainer.h"

namespace {

using namespace game::Properties;

// A started cat with its five base modifiers and four sleep modifiers.
void AddSleep(Testing::NeedsWorld& world) {
    // The four modifiers share one set of tags, so they can be addressed as a group. Energy gets
    // two separate modifiers, which makes four entries to apply rather than three.
    const std::vector<std::string> tags{ModifiersTags::Sleeping, ModifiersTags::DestroyOnRestart};
    world.service->AddPropertyModifier<EnergyProperty>(
        std::make_shared<ContinuousEnergyModifier>(0.005f, tags));
    world.service->AddPropertyModifier<MoodProperty>(std::make_shared<ContinuousMoodModifier>(0.0005f, tags));
    world.service->AddPropertyModifier<EnergyProperty>(
        std::make_shared<ContinuousEnergyModifier>(0.001f, tags));
    world.service->AddPropertyModifier<WashingProperty>(
        std::make_shared<ContinuousWashingModifier>(0.0001f, tags));
}

// The needs' per-frame step: nine modifiers applied by real time (target: under 2 microseconds).
void BM_Needs_FrameStep(benchmark::State& state) {
    Testing::NeedsWorld world;
    world.Start();
    AddSleep(world);
    for (auto _ : state) {
        // A microsecond for each tick gives the modifiers some time to apply while the levels
        // hardly move: a million ticks add up to one second.
        world.clock->AdvanceSeconds(1e-6);
        world.service->Tick();
    }
    benchmark::DoNotOptimize(world.Level(PropertyType::Energy));
}
BENCHMARK(BM_Needs_FrameStep);

// Encoding both needs packages at a focus loss, as the saving service writes them (target: under
// 100 microseconds).
void BM_Needs_FocusLossEncode(benchmark::State& state) {
    Testing::NeedsWorld world;
    world.Start();
    AddSleep(world);
    using Properties =
        game::Core::Services::Saving::SaveContainer<std::optional<PropertiesProvider::PropertyList>>;
    using Modifiers =
        game::Core::Services::Saving::SaveContainer<std::optional<PropertiesProvider::ModifierList>>;
    // Both containers are built once, before the loop, so only the encoding is timed and each pass
    // encodes the same data.
    const Properties properties(world.provider->Properties().GetSerializable());
    const Modifiers modifiers(world.provider->PropertyModifiers());
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string a = engine::TypeNamedJson::Encode(properties);
        const std::string b = engine::TypeNamedJson::Encode(modifiers);
        // Assigned, not summed, so the counter shows the size of one encoding of both packages.
        bytes = a.size() + b.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Needs_FocusLossEncode);

}  // namespace
