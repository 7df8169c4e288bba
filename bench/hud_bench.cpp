/*
 * Times whole runtime frames over a small HUD built from JSON text. The helpers write the bars and
 * cells, the benchmark joins them under one root and instantiates it through a container, and the
 * cells then get their timers. During the loop the bars are given a new level at intervals, while
 * the frames drive everything else.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Hud/UI/Root/Components/PropertyPanel/PropertyPanel.h"
#include "game/Hud/UI/Root/Inventory/InventoryViewCell.h"
#include "game/Hud/UI/UiTesting_test.h"

namespace {

using game::UI::Root::Components::PropertyPanel::PropertyLevelView;
using game::UI::Root::Components::PropertyPanel::PropertyPanel;
using game::UI::Root::Inventory::InventoryCellData;
using game::UI::Root::Inventory::InventoryViewCell;

// Writes the template of one bar. References are paths from the HUD root, so the name is prefixed
// with the panel: for "Mood" the icon is "Panel/Mood/Icon". The text therefore fits only as a
// child of "Panel", and renaming a child means changing the paths to it as well.
std::string Bar(const std::string& name) {
    const std::string p = "Panel/" + name;
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"},
      {"type": "PropertyLevelView", "fields": {"_highlight": {"ref": ")" +
           p + R"(", "component": "PropertyHighlight"},
        "_iconImage": {"ref": ")" +
           p + R"(/Icon", "component": "Image"},
        "_progress": {"ref": ")" +
           p + R"(/Fill", "component": "Image"}}},
      {"type": "PropertyHighlight", "fields": {"_border": {"ref": ")" +
           p + R"(", "component": "Image"},
        "_progress": {"ref": ")" +
           p + R"(/View/Text", "component": "Text"}, "_progressView": ")" + p + R"(/View"}}],
     "children": [
      {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"_type": "Filled"}}]},
      {"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
      {"name": "View", "components": [{"type": "RectTransform"}, {"type": "Image"}], "children": [
        {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]})";
}

// Writes the template of one cell. Cells are direct children of the root, so their paths start at
// their own name, as in "A/Burning". The timer's container and its fill image are the same object.
std::string Cell(const std::string& name) {
    const std::string p = name;
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"},
      {"type": "InventoryViewCell", "fields": {"_burningTimerContainer": ")" +
           p + R"(/Burning",
        "_burningTimerFillImage": {"ref": ")" +
           p + R"(/Burning", "component": "Image"}}}],
     "children": [{"name": "Burning", "components": [{"type": "RectTransform"}, {"type": "Image", "fields": {"_type": "Filled"}}]}]})";
}

// One frame of the HUD with two burning items counting down and four need bars animating (target:
// under 50 microseconds).
void BM_Hud_FrameWithTwoBurningItemsAndFourAnimatingBars(benchmark::State& state) {
    engine::Runtime runtime;
    engine::DiContainer container;
    // The four names in the property set must match the names given to the bars below, since they
    // are joined only by path.
    const std::string json = R"({"name": "Hud", "components": [{"type": "RectTransform"}], "children": [
      {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "PropertyPanel", "fields": {"_propertySet": [
        {"ref": "Panel/Mood", "component": "PropertyLevelView"}, {"ref": "Panel/Satiety", "component": "PropertyLevelView"},
        {"ref": "Panel/Hygiene", "component": "PropertyLevelView"}, {"ref": "Panel/Energy", "component": "PropertyLevelView"}]}}],
       "children": [)" + Bar("Mood") +
                             "," + Bar("Satiety") + "," + Bar("Hygiene") + "," + Bar("Energy") + R"(]},
      )" + Cell("A") + "," + Cell("B") +
                             "]}";
    auto asset = game::UI::Testing::TemplateFromJson("Hud", json);
    engine::GameObject& root = game::UI::Testing::InstantiateInto(*asset, container);
    runtime.Frame(1.0f / 60.0f);
    std::vector<InventoryViewCell*> cells;
    // These are the names passed to the cell templates; the found transform is used without a
    // check, so a name that is not in the JSON would dereference null.
    for (const char* name : {"A", "B"}) {
        InventoryViewCell* cell =
            root.GetTransform().Find(name)->GetGameObject().GetComponent<InventoryViewCell>();
        InventoryCellData data;
        data.amount = 1;
        data.ShowBurningTimer = true;
        // The remaining time is far longer than a run, so the timers are still counting at the
        // last iteration, however many the library chooses.
        data.RemainingTime = 1e9f;
        data.StartTime = 1e9f;
        cell->UpdateData(data);
        cells.push_back(cell);
    }
    const auto& bars =
        root.GetTransform().Find("Panel")->GetGameObject().GetComponent<PropertyPanel>()->PropertySet();
    int frame = 0;
    for (auto _ : state) {
        if (frame % 30 == 0) {  // a new level every half second keeps every bar's tweens running
            // Integer division picks the level: 0.3 for frames 0 to 29, 0.8 for 30 to 59, then 0.3
            // again, so two updates in a row never ask for the same level.
            const float level = (frame / 30) % 2 == 0 ? 0.3f : 0.8f;
            for (const auto& bar : bars) {
                bar.Get()->UpdatePropertyLevel(level, 1.0f);
            }
        }
        runtime.Frame(1.0f / 60.0f);
        ++frame;
    }
    benchmark::DoNotOptimize(cells.front()->BurningRemainingTime());
}
BENCHMARK(BM_Hud_FrameWithTwoBurningItemsAndFourAnimatingBars);

}  // namespace
