#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/Utils/WeightedRandomBag/WeightedRandomBag.h"

namespace {

// One draw from a bag of 1,000 entries of varied weights (target: under 1 microsecond).
void BM_WeightedRandomBag_Draw1000(benchmark::State& state) {
    game::Utils::WeightedRandomBag::WeightedRandomBag<int> bag(12345u);
    for (int i = 0; i < 1000; ++i) {
        bag.AddEntry(i, 1.0 + (i % 7));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(bag.GetRandom());
    }
}
BENCHMARK(BM_WeightedRandomBag_Draw1000);

}  // namespace
