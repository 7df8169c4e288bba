// Tweens: one frame of the tween manager with 1,000 running tweens.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::Tweens;

// Value tweens through a getter and a setter, looping forever so that they keep running.
void BM_ThousandValueTweensOneFrame(benchmark::State& state) {
    engine::TweenManager manager;
    engine::TweenManager::Scope scope(manager);
    std::vector<float> values(1000, 0.0f);
    for (float& v : values) {
        Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state)
        manager.Update(0.016f, 0.016f);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_ThousandValueTweensOneFrame)->Unit(benchmark::kMicrosecond);

// Moves of scene objects (world position through the transform).
void BM_ThousandTransformMovesOneFrame(benchmark::State& state) {
    engine::Runtime runtime;
    engine::TweenManager manager;
    engine::TweenManager::Scope scope(manager);
    for (int i = 0; i < 1000; ++i) {
        engine::Transform& t = engine::GameObject::Create("moved").GetTransform();
        Tweens::Move(t, engine::Vector3(10, 5, 0), 1.0f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state)
        manager.Update(0.016f, 0.016f);
}
BENCHMARK(BM_ThousandTransformMovesOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
