#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// One frame drawn on SDL's offscreen driver: 500 primitive renderers, 2,000 live particles (simulated
// and drawn) and a full-screen canvas of 50 images and 20 texts.
void BM_RenderFrameOffscreen(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Runtime runtime;
    HeadlessPlatformSettings settings;
    settings.Width = 540;
    settings.Height = 960;
    settings.Graphics = true;
    HeadlessPlatform platform(settings);
    PlatformDriver driver(runtime, platform);

    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition({0, 10, -30});
    cameraObject.GetTransform().LookAt(Vector3::zero);
    cameraObject.AddComponent<Camera>();
    GameObject::Create("Light").AddComponent<Light>().GetTransform().SetEulerAngles({50, -30, 0});
    const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                    PrimitiveType::Cylinder};
    for (int i = 0; i < 500; ++i) {
        GameObject& go = GameObject::Create("Shape");
        go.GetTransform().SetPosition(
            {static_cast<float>(i % 25) - 12.0f, 0, static_cast<float>(i / 25) - 10.0f});
        go.GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
        go.AddComponent<MeshFilter>().SetSharedMesh(Mesh::GetPrimitive(shapes[i % 4]));
        go.AddComponent<MeshRenderer>().GetMaterial().SetColor(Color(0.2f + (i % 7) * 0.1f, 0.5f, 0.6f, 1));
    }
    GameObject& effect = GameObject::Create("Particles");
    effect.GetTransform().SetPosition({0, 3, 0});
    ParticleSystem& particles = effect.AddComponent<ParticleSystem>();
    particles.SetMaxParticles(2000);
    particles.SetRateOverTime(0);
    particles.SetShape(ParticleSystemShape::Sphere);
    particles.SetShapeRadius(6);
    particles.SetStartSpeed(0.1f, 0.5f);
    particles.SetStartSize(0.2f, 0.5f);
    particles.SetStartLifetime(1e6f);
    particles.SetStartColor(Color(1, 0.8f, 0.4f, 0.7f), Color(1, 1, 1, 0.9f));
    particles.Emit(2000);
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<ui::Canvas>();
    for (int i = 0; i < 70; ++i) {
        GameObject& go = GameObject::Create("Item", &canvasObject.GetTransform());
        auto& rect = go.ReplaceTransform<ui::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetSizeDelta({100, 40});
        rect.SetAnchoredPosition({60.0f + (i % 5) * 105.0f, 30.0f + (i / 5) * 65.0f});
        if (i < 50) {
            go.AddComponent<ui::Image>().SetColor(Color(1, 1, 1, 0.8f));
        } else {
            go.AddComponent<ui::Text>().SetText("Score 12345");
        }
    }
    for (auto _ : state) {
        driver.RunFrame();
        benchmark::DoNotOptimize(platform.ReadPixels().Width());
    }
    state.counters["particles"] = particles.ParticleCount();
}
BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond);

// One frame's simulation of 2,000 live particles (no drawing).
void BM_Particles2000Simulate(benchmark::State& state) {
    Runtime runtime;
    ParticleSystem& particles = GameObject::Create("Particles").AddComponent<ParticleSystem>();
    particles.SetMaxParticles(2000);
    particles.SetRateOverTime(0);
    particles.SetStartLifetime(1e6f);
    particles.SetGravityModifier(0.1f);
    particles.Emit(2000);
    for (auto _ : state) {
        particles.Simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(particles.ParticleCount());
    }
    state.counters["particles"] = particles.ParticleCount();
}
BENCHMARK(BM_Particles2000Simulate)->Unit(benchmark::kMicrosecond);

}  // namespace
