// Recalculating the hand-written layout of a shop-like page: a vertical list of 20 rows, each a
// horizontal row of 9 cells (200 laid-out elements in all, every cell carrying a layout element).

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualHorizontalLayoutGroup.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualVerticalLayoutGroup.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualLayoutElement.h"

namespace {

using game::UI::Root::Screens::Shop::ManualLayout::ManualLayoutElement;
using game::UI::Root::Screens::Shop::ManualLayout::Padding;
using game::UI::Root::Screens::Shop::ManualLayout::ManualGroup::ManualHorizontalLayoutGroup;
using game::UI::Root::Screens::Shop::ManualLayout::ManualGroup::ManualVerticalLayoutGroup;

// Makes an object, at the top level when the parent is null, and swaps its plain transform for a
// RectTransform. The result refers to the new transform, and that is the one to pass on as the
// parent of further objects.
engine::ui::RectTransform& MakeRect(const std::string& name, engine::Transform* parent, float w, float h) {
    engine::GameObject& object =
        parent != nullptr ? engine::GameObject::Create(name, parent) : engine::GameObject::Create(name);
    auto& rect = object.ReplaceTransform<engine::ui::RectTransform>();
    rect.SetSizeDelta({w, h});
    return rect;
}

// Both pointers refer to components in the scene and own nothing. Each benchmark creates its
// Runtime before the page, so the Runtime is also the last of the two to go.
struct Page {
    ManualVerticalLayoutGroup* root = nullptr;
    engine::ui::RectTransform* firstCell = nullptr;
};

// Objects are created from the outside in, but Init runs from the inside out: a row after its nine
// cells, the page after its 20 rows. Each group therefore has its children in place when it is
// initialised. The 20 rows and 180 cells make up the 200 elements.
Page MakePage() {
    Page page;
    auto& rootRect = MakeRect("Page", nullptr, 0, 0);
    page.root = &rootRect.GetGameObject().AddComponent<ManualVerticalLayoutGroup>();
    page.root->SetPaddings({10, 10, 20, 20});
    page.root->SetSpacing(12);
    for (int r = 0; r < 20; ++r) {
        auto& rowRect = MakeRect("Row" + std::to_string(r), &rootRect, 0, 0);
        auto& row = rowRect.GetGameObject().AddComponent<ManualHorizontalLayoutGroup>();
        row.SetPaddings({4, 4, 4, 4});
        row.SetSpacing(6);
        row.SetGroupLocalAlignment(ManualHorizontalLayoutGroup::Alignment::Center);
        for (int c = 0; c < 9; ++c) {
            // Widths grow from 80 to 88, so the cells of a row differ and add up to 756. Only
            // cells get a size of their own; the page and the rows start at zero.
            auto& cell = MakeRect("Cell" + std::to_string(c), &rowRect, 80.0f + static_cast<float>(c), 100);
            cell.GetGameObject().AddComponent<ManualLayoutElement>();
            // True once, for the first cell of the first row, the one whose size the moving
            // benchmark changes.
            if (page.firstCell == nullptr) {
                page.firstCell = &cell;
            }
        }
        row.Init();
    }
    page.root->Init();
    return page;
}

// Every pass moves everything: the first cell changes size, so every row and position shifts.
void BM_ManualLayout_Recalculate200Elements_AllMoving(benchmark::State& state) {
    engine::Runtime runtime;
    Page page = MakePage();
    float height = 100;
    for (auto _ : state) {
        // Alternates between 140 and 100, starting with 140, so every pass brings a real change.
        // Setting the same height twice would measure the unchanged case instead. The exact
        // comparison works because height only ever takes these two values.
        height = height == 100 ? 140 : 100;
        page.firstCell->SetSizeDelta({80, height});
        page.root->Recalculate();
        benchmark::DoNotOptimize(page.root->RectTransform()->SizeDelta());
    }
}
BENCHMARK(BM_ManualLayout_Recalculate200Elements_AllMoving)->Unit(benchmark::kMicrosecond);

// A screen asking again without having changed anything.
void BM_ManualLayout_Recalculate200Elements_Unchanged(benchmark::State& state) {
    engine::Runtime runtime;
    Page page = MakePage();
    // Settles the page before timing, so the first measured pass already finds nothing changed.
    page.root->Recalculate();
    for (auto _ : state) {
        page.root->Recalculate();
        benchmark::DoNotOptimize(page.root->RectTransform()->SizeDelta());
    }
}
BENCHMARK(BM_ManualLayout_Recalculate200Elements_Unchanged)->Unit(benchmark::kMicrosecond);

}  // namespace
