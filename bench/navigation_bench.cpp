/*
 * Times opening and closing a screen on a stack navigator, with and without a pool. NavigatorBench
 * does the set-up for both: a runtime, a screen template, and an installer that puts the navigator
 * into a container under the id "Bench". The two benchmarks then run the same loop of push, pop
 * and one frame, so the difference between their times is the effect of pooling.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldCopier.h"
#include "engine/ui/Image.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"
#include "packages/navigation/Stack/StackScreen.h"

namespace {

// Has no behaviour of its own; it gives the registry and Push a concrete type to name.
class BenchScreen final : public game::Navigation::Stack::StackScreen {
    ENGINE_COMPONENT(BenchScreen)
};

// A screen template of 30 objects (the root and 29 images) on a stack navigator.
struct NavigatorBench {
    // The order matters: the component type is registered before it is added, the template is
    // finished before the installer lists it, and the installer has its id and template before the
    // container installs it.
    explicit NavigatorBench(bool poolable) {
        engine::FieldCopier::Install();
        engine::ComponentRegistry::Register<BenchScreen>();
        screen = &engine::GameObject::CreateDormant("BenchScreen");
        auto& component = screen->AddComponent<BenchScreen>();
        if (poolable) {
            // The flag is set through the component's field visitor, which hands over each field's
            // name and address. The cast is valid only as long as _isPoolable is a bool.
            struct Poolable : engine::FieldVisitor {
                void Visit(std::string_view name, const engine::FieldType&, void* value) override {
                    if (name == "_isPoolable") {
                        *static_cast<bool*>(value) = true;
                    }
                }
            } reader;
            component.Fields(reader);
        }
        for (int i = 0; i < 29; ++i) {
            engine::GameObject& child =
                engine::GameObject::Create("Image" + std::to_string(i), &screen->GetTransform());
            child.AddComponent<engine::ui::Image>();
        }
        engine::GameObject& root = engine::GameObject::Create("Navigator");
        auto& installer = root.AddComponent<game::Navigation::Stack::StackNavigatorInstaller>();
        installer.SetNavigatorId("Bench");
        installer.Settings().ScreensTemplates.emplace_back(screen);
        project.Install(installer);
        navigator = project.Resolve<game::Navigation::Stack::StackNavigator>("Bench");
    }

    // First member, so it exists before the constructor creates any object and is destroyed after
    // the navigator and the container.
    engine::Runtime runtime;
    engine::DiContainer project;
    // A plain pointer that does not own the template; this struct never deletes it.
    engine::GameObject* screen = nullptr;
    std::shared_ptr<game::Navigation::Stack::StackNavigator> navigator;
};

// Push and pop of a 30-object screen that is instantiated each time, with the frame that destroys
// it (target: under 1 ms).
void BM_NavigationPushPop30ObjectScreen(benchmark::State& state) {
    NavigatorBench bench(false);
    for (auto _ : state) {
        BenchScreen& shown = bench.navigator->Push<BenchScreen>();
        benchmark::DoNotOptimize(&shown);
        bench.navigator->Pop();
        bench.runtime.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_NavigationPushPop30ObjectScreen)->Unit(benchmark::kMicrosecond);

// The same screen taken from its pool.
void BM_NavigationPushPop30ObjectPooledScreen(benchmark::State& state) {
    NavigatorBench bench(true);
    for (auto _ : state) {
        BenchScreen& shown = bench.navigator->Push<BenchScreen>();
        benchmark::DoNotOptimize(&shown);
        bench.navigator->Pop();
        bench.runtime.Frame(1.0f / 60.0f);
    }
}
BENCHMARK(BM_NavigationPushPop30ObjectPooledScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
