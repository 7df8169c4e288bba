#include <benchmark/benchmark.h>

#include "game/Care/PropertyVisualizers/Testing/VisualizerScene.h"

namespace {

using game::Properties::PropertyType;

// The six visualisers answering one level change (target: under 20 microseconds): the washing need moves
// within its low range (the dirt visualiser sets its masks and its flies, the washing idle keeps its idle)
// and the registry's PropertyUpdated has every idle visualiser decide again by priority.
void BM_NeedVisualizers_OneLevelChange(benchmark::State& state) {
    game::PropertyVisualizers::Testing::VisualizerScene scene(
        {{PropertyType::Washing, 0.1f}, {PropertyType::Satiety, 0.1f}, {PropertyType::Mood, 0.1f}});
    bool low = false;
    for (auto _ : state) {
        scene.Set(PropertyType::Washing, low ? 0.1f : 0.15f);
        scene.registry->PropertyUpdated().Execute();
        low = !low;
    }
    benchmark::DoNotOptimize(scene.Showing());
}
BENCHMARK(BM_NeedVisualizers_OneLevelChange);

}  // namespace
