/*
 * Lays children out in a row with one running x, then sizes the group from what the pass measured.
 * The order matters: children are placed and measured, the group is sized, stretched elements
 * receive the resulting height, and SetupAlignment comes last because it reads the new size.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualHorizontalLayoutGroup.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/RectSetters.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup {

void ManualHorizontalLayoutGroup::Recalculate() {
    const float top = static_cast<float>(Paddings.top);
    const float left = static_cast<float>(Paddings.left);
    const float right = static_cast<float>(Paddings.right);
    const float bottom = static_cast<float>(Paddings.bottom);
    const float spacing = static_cast<float>(Spacing);
    float x = left;
    float last = left;
    float tallest = 0.0f;

    PlaceLaidOutChildren([&](engine::ui::RectTransform& child, ManualLayoutElement* /*element*/) {
        float anchor = 0.0f;
        float offset = 0.0f;
        switch (LocalAlignment) {
            case Alignment::Start:
                anchor = 0.0f;
                offset = bottom;
                break;
            case Alignment::Center:
                anchor = 0.5f;
                break;
            case Alignment::End:
                anchor = 1.0f;
                offset = -top;
                break;
            default:
                // This check sits in the callback, so a bad LocalAlignment throws only when there
                // is a child to place.
                throw std::out_of_range("alignment");
        }
        // The pivot is on the child's left edge, so x is where that edge goes.
        RectSetters::AnchorsAndPivot(child, {0.0f, anchor});
        RectSetters::Position(child, {x, offset});
        const engine::Vector2 size = child.SizeDelta();
        x += size.x + spacing;
        last = x;
        tallest = std::max(tallest, size.y);
    });
    engine::ui::RectTransform& rect = Rect();
    // The running x ends with one spacing too many, which is taken off here. With left 3, right 7,
    // spacing 5 and widths 30, 50 and 20, last is 118 and the width is 118 + 7 - 5 = 120, unless
    // m_minSize.x is larger.
    RectSetters::Size(
        rect, {std::max(m_minSize.x, last + right - spacing), std::max(m_minSize.y, tallest + bottom + top)});
    const float height = rect.SizeDelta().y;
    ForEachStretched([height](ManualLayoutElement& element) { element.SetHeight(height); });
    SetupAlignment();
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup

ENGINE_REGISTER_COMPONENT(
    game::UI::Root::Screens::Shop::ManualLayout::ManualGroup::ManualHorizontalLayoutGroup);
