/*
 * Times two parts of the UI engine separately: finding the graphics under a screen point, and
 * laying out wrapped text. The scene or the text is prepared once, and each pass repeats the same
 * query on unchanged input.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"

namespace {

using namespace engine;

// A raycast through a canvas of 200 graphics (target: under 20 us).
void BM_UiRaycast200Graphics(benchmark::State& state) {
    Screen::SetSize(1080, 1920);
    Runtime runtime;
    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<ui::Canvas>();
    canvasObject.AddComponent<ui::GraphicRaycaster>();
    for (int i = 0; i < 200; ++i) {
        GameObject& go = GameObject::Create("Item", &canvasObject.GetTransform());
        auto& rect = go.ReplaceTransform<ui::RectTransform>();
        rect.SetSizeDelta({200, 80});
        // Five columns 100 apart run from x = -200 to 200, and 40 rows 40 apart from y = -800 to
        // 760; item 199 lands at (200, 760). Items are 200 by 80, twice the step both ways, so
        // neighbours overlap and one point can hit several.
        rect.SetAnchoredPosition(
            {static_cast<float>(i % 5) * 100.0f - 200.0f, static_cast<float>(i / 5) * 40.0f - 800.0f});
        go.AddComponent<ui::Image>();
    }
    // No frame runs in this benchmark, so the canvases are refreshed by hand before the first
    // raycast.
    ui::Canvas::RefreshAll();
    std::vector<ui::RaycastResult> hits;
    for (auto _ : state) {
        hits.clear();
        ui::EventSystem::RaycastAllAt({540, 960}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits"] = static_cast<double>(hits.size());
}
BENCHMARK(BM_UiRaycast200Graphics)->Unit(benchmark::kMicrosecond);

// Layout of 1,000 characters wrapped in a 600-pixel column (target: under 100 us).
void BM_TextLayout1000Chars(benchmark::State& state) {
    std::string text;
    // The sentence has 45 characters, so 23 copies give 1,035 and the resize below cuts them to
    // exactly 1,000.
    while (text.size() < 1000)
        text += "The quick brown cat jumps over the lazy dog. ";
    text.resize(1000);
    ui::TextSettings settings;
    settings.FontSize = 24;
    const Rect rect(0, 0, 600, 2000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::TextLayout::Layout(text, settings, rect).LineCount);
    }
}
BENCHMARK(BM_TextLayout1000Chars)->Unit(benchmark::kMicrosecond);

}  // namespace
