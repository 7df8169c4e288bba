/*
 * Measures the engine's frame cost, its memory growth over many frames, and particle simulation
 * alone. The two drawing benchmarks build a Runtime, a headless platform and a driver over both,
 * then fill the runtime with the same heavy scene and call RunFrame. One reads the pixels back
 * after each frame, the other never does. The simulation benchmark steps a particle system
 * directly and needs no platform. Figures other than time are reported as counters.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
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

// The drawn scene: 500 primitive renderers, 2,000 live particles and a full-screen canvas of 50 images
// and 20 texts.
struct DrawnScene {
    // Borrowed from the particle object made in the constructor; not owned or deleted here.
    ParticleSystem* particles = nullptr;

    DrawnScene() {
        GameObject& cameraObject = GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 10, -30});
        cameraObject.GetTransform().LookAt(Vector3::zero);
        cameraObject.AddComponent<Camera>();
        GameObject::Create("Light").AddComponent<Light>().GetTransform().SetEulerAngles({50, -30, 0});
        const PrimitiveType shapes[] = {PrimitiveType::Cube, PrimitiveType::Sphere, PrimitiveType::Capsule,
                                        PrimitiveType::Cylinder};
        for (int i = 0; i < 500; ++i) {
            GameObject& go = GameObject::Create("Shape");
            // Lays the shapes out in 25 columns and 20 rows, with x from -12 to 12 and z from -10
            // to 9. For example, i = 30 gives x = -7 and z = -9.
            go.GetTransform().SetPosition(
                {static_cast<float>(i % 25) - 12.0f, 0, static_cast<float>(i / 25) - 10.0f});
            go.GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
            go.AddComponent<MeshFilter>().SetSharedMesh(Mesh::GetPrimitive(shapes[i % 4]));
            go.AddComponent<MeshRenderer>().GetMaterial().SetColor(
                Color(0.2f + (i % 7) * 0.1f, 0.5f, 0.6f, 1));
        }
        GameObject& effect = GameObject::Create("Particles");
        effect.GetTransform().SetPosition({0, 3, 0});
        particles = &effect.AddComponent<ParticleSystem>();
        particles->SetMaxParticles(2000);
        // With no continuous emission, the single Emit call below is the only source of particles,
        // and its 2,000 just fill the maximum.
        particles->SetRateOverTime(0);
        particles->SetShape(ParticleSystemShape::Sphere);
        particles->SetShapeRadius(6);
        particles->SetStartSpeed(0.1f, 0.5f);
        particles->SetStartSize(0.2f, 0.5f);
        // A million seconds of lifetime keeps particles from expiring during the run, so the load
        // stays the same from frame to frame.
        particles->SetStartLifetime(1e6f);
        particles->SetStartColor(Color(1, 0.8f, 0.4f, 0.7f), Color(1, 1, 1, 0.9f));
        particles->Emit(2000);
        GameObject& canvasObject = GameObject::Create("Canvas");
        canvasObject.AddComponent<ui::Canvas>();
        for (int i = 0; i < 70; ++i) {
            GameObject& go = GameObject::Create("Item", &canvasObject.GetTransform());
            auto& rect = go.ReplaceTransform<ui::RectTransform>();
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({0, 0});
            rect.SetSizeDelta({100, 40});
            // Five columns by fourteen rows: x runs from 60 to 480 and y from 30 to 875. Item 12
            // is in column 2, row 2, at (270, 160).
            rect.SetAnchoredPosition({60.0f + (i % 5) * 105.0f, 30.0f + (i / 5) * 65.0f});
            if (i < 50) {
                go.AddComponent<ui::Image>().SetColor(Color(1, 1, 1, 0.8f));
            } else {
                go.AddComponent<ui::Text>().SetText("Score 12345");
            }
        }
    }
};

HeadlessPlatformSettings OffscreenGraphics() {
    // The final 0 keeps a driver already chosen in the environment. The call runs while the
    // platform's constructor argument is evaluated, so the variable is set before the platform
    // exists.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    HeadlessPlatformSettings settings;
    settings.Width = 540;
    settings.Height = 960;
    settings.Graphics = true;
    return settings;
}

// The resident memory of the process, in megabytes.
double ResidentMegabytes() {
    long pages = 0;
    long resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) {
        return 0;
    }
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    // The second field of statm counts pages, hence the page size: 25,000 pages of 4,096 bytes
    // give 102.4 MB, counted in millions of bytes.
    return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6 : 0;
}

// One frame drawn on SDL's offscreen driver and read back.
void BM_RenderFrameOffscreen(benchmark::State& state) {
    Runtime runtime;
    HeadlessPlatform platform(OffscreenGraphics());
    PlatformDriver driver(runtime, platform);
    DrawnScene scene;
    for (auto _ : state) {
        driver.RunFrame();
        // The read-back is inside the timed loop, so its cost is part of the result.
        benchmark::DoNotOptimize(platform.ReadPixels().Width());
    }
    state.counters["particles"] = scene.particles->ParticleCount();
}
BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond);

// A screenshot run's frames: drawn and presented, never read back. The resident memory they add must not
// grow with their number (the driver's queued work is done with frame by frame).
void BM_HeadlessFramesDrawnNotReadBack(benchmark::State& state) {
    const auto frames = static_cast<int>(state.range(0));
    double growth = 0;
    for (auto _ : state) {
        // Everything is rebuilt inside the loop, so the reported time includes setup and teardown
        // as well as the frames.
        Runtime runtime;
        HeadlessPlatform platform(OffscreenGraphics());
        PlatformDriver driver(runtime, platform);
        DrawnScene scene;
        // One frame is drawn before the baseline is taken, which keeps first-frame allocations out
        // of the growth. The loop then starts at 1, so an argument of 200 means 199 measured
        // frames.
        driver.RunFrame();
        const double before = ResidentMegabytes();
        for (int i = 1; i < frames; ++i) {
            driver.RunFrame();
        }
        growth = ResidentMegabytes() - before;
    }
    state.counters["rss_growth_MB"] = growth;
}
// The two lengths are meant to be compared: similar growth at 200 and 1,200 frames shows that
// memory doesn't build up per frame.
BENCHMARK(BM_HeadlessFramesDrawnNotReadBack)
    ->Arg(200)
    ->Arg(1200)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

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
        // At a sixtieth of a second per step, a particle would need about 60 million steps to
        // reach its lifetime.
        particles.Simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(particles.ParticleCount());
    }
    state.counters["particles"] = particles.ParticleCount();
}
BENCHMARK(BM_Particles2000Simulate)->Unit(benchmark::kMicrosecond);

}  // namespace
