#pragma once

// A horizontal or vertical scroll view of equal items, made in code, for the scroller tests.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/LayoutTesting_test.h"

namespace game::UI::Root::Screens::Shop::Testing {

struct ScrollFixture {
    engine::ui::RectTransform* view = nullptr;
    engine::ui::ScrollRect* scrollRect = nullptr;
    engine::ui::RectTransform* content = nullptr;
    std::vector<engine::ui::RectTransform*> items;

    // A view of `viewLength` along the scrolled axis (100 across) over items of the given lengths,
    // laid end to end from the content's start (its left, or its top).
    static ScrollFixture Make(bool horizontal, float viewLength, const std::vector<float>& lengths) {
        using ManualLayout::Testing::MakeRect;
        ScrollFixture f;
        f.view = &MakeRect("Scroll", nullptr,
                           horizontal ? engine::Vector2(viewLength, 100) : engine::Vector2(100, viewLength));
        f.scrollRect = &f.view->GetGameObject().AddComponent<engine::ui::ScrollRect>();
        f.scrollRect->SetHorizontal(horizontal);
        f.scrollRect->SetVertical(!horizontal);
        float total = 0;
        for (float length : lengths) {
            total += length;
        }
        const engine::Vector2 start = horizontal ? engine::Vector2(0, 0.5f) : engine::Vector2(0.5f, 1);
        f.content = &MakeRect("Content", f.view,
                              horizontal ? engine::Vector2(total, 100) : engine::Vector2(100, total));
        f.content->SetAnchorMin(start);
        f.content->SetAnchorMax(start);
        f.content->SetPivot(start);
        f.content->SetAnchoredPosition({0, 0});
        float at = 0;
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            auto& item =
                MakeRect("Item" + std::to_string(i), f.content,
                         horizontal ? engine::Vector2(lengths[i], 100) : engine::Vector2(100, lengths[i]));
            item.SetAnchorMin(start);
            item.SetAnchorMax(start);
            item.SetPivot(start);
            item.SetAnchoredPosition(horizontal ? engine::Vector2(at, 0) : engine::Vector2(0, -at));
            at += lengths[i];
            f.items.push_back(&item);
        }
        f.scrollRect->SetContent(f.content);
        return f;
    }
};

}  // namespace game::UI::Root::Screens::Shop::Testing
