/*
 * Measures three basic costs of the engine core: a frame over many components, a dereference of a
 * Ref and the raising of an event. Each benchmark builds its own objects before its loop, so no
 * state passes between them.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace {

class DoNothing final : public engine::Component {
public:
    ENGINE_COMPONENT(DoNothing)
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
};

// One frame of the loop (1/60 s, so most frames also run a fixed step) with 1,000 started components,
// one per object. Target: under 20 us per frame.
void BM_CoreFrame1000Components(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < 1000; ++i)
        engine::GameObject::Create("o").AddComponent<DoNothing>();
    // These frames are left untimed so that the first-frame work of new components stays out of
    // the result.
    for (int i = 0; i < 3; ++i)
        runtime.Frame(1.0f / 60.0f);
    for (auto _ : state)
        runtime.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_CoreFrame1000Components);

void BM_CoreRefDereference(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Ref<DoNothing> ref(engine::GameObject::Create("o").AddComponent<DoNothing>());
    for (auto _ : state) {
        // Hides the ref's contents from the compiler, which could otherwise do the lookup once and
        // move it out of the loop.
        benchmark::DoNotOptimize(ref);
        DoNothing* p = ref.Get();
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_CoreRefDereference);

void BM_CoreEventRaise10Listeners(benchmark::State& state) {
    engine::Event<int> event;
    int sum = 0;
    for (int i = 0; i < 10; ++i)
        event.Add([&sum](int v) { sum += v; });
    for (auto _ : state) {
        event.Raise(1);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_CoreEventRaise10Listeners);

}  // namespace
