/*
 * Lays out a vertical list in two passes. The first anchors and stacks the laid-out children while
 * tracking the running offset and the widest child. The group's own rectangle is then sized from
 * those totals. The second pass gives stretched elements that final width, so it has to follow the
 * sizing.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualVerticalLayoutGroup.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/RectSetters.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup {

void ManualVerticalLayoutGroup::Recalculate() {
    const float top = static_cast<float>(Paddings.top);
    const float left = static_cast<float>(Paddings.left);
    const float right = static_cast<float>(Paddings.right);
    const float bottom = static_cast<float>(Paddings.bottom);
    const float spacing = static_cast<float>(Spacing);
    float y = -top;
    float last = -top;
    float widest = 0.0f;

    PlaceLaidOutChildren([&](engine::ui::RectTransform& child, ManualLayoutElement* element) {
        // A stretched element still has the group's width from an earlier run; zeroing it keeps
        // that old width from counting in widest, so the group can shrink again.
        if (element != nullptr && element->ElementFlexState() == ManualLayoutElement::FlexState::Stretched) {
            element->SetWidth(0.0f);
        }
        float x = 0.0f;
        float anchor = 0.0f;
        switch (LocalAlignment) {
            case Alignment::Start:
                x = left;
                anchor = 0.0f;
                break;
            case Alignment::Center:
                x = 0.0f;
                anchor = 0.5f;
                break;
            case Alignment::End:
                x = -right;
                anchor = 1.0f;
                break;
            default:
                throw std::out_of_range("alignment");
        }
        RectSetters::AnchorsAndPivot(child, {anchor, 1.0f});
        RectSetters::Position(child, {x, y});
        const engine::Vector2 size = child.SizeDelta();
        y -= size.y + spacing;
        // After the last child, last is one spacing too low, which the height below takes back.
        // With top 10, bottom 5, spacing 4 and heights 20 and 30, it ends at -68 and the height is
        // 68 - 4 + 5 = 69.
        last = y;
        widest = std::max(widest, size.x);
    });
    engine::ui::RectTransform& rect = Rect();
    RectSetters::Size(rect, {std::max(m_minSize.x, widest + right + left),
                             std::max(m_minSize.y, -last - spacing + bottom)});
    // Read back after sizing, so the minimum width is included.
    const float width = rect.SizeDelta().x;
    ForEachStretched(
        [this, width](ManualLayoutElement& element) { element.SetWidth(width, LocalAlignment); });
    SetupAlignment();
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup

ENGINE_REGISTER_COMPONENT(
    game::UI::Root::Screens::Shop::ManualLayout::ManualGroup::ManualVerticalLayoutGroup);
