/*
 * Lays out active child rectangles in rows of one cell height, moving a cursor to the right and
 * dropping a row when the next child would pass the limit. Sub-layouts are recalculated first,
 * because their sizes feed the row breaks. The cursor's y runs negative downwards, and the group's
 * height is derived from where it ends.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGrid/ManualFlexGridGroupNotResizableVertical.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualLayoutElement.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/RectSetters.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid {

void ManualFlexGridGroupNotResizableVertical::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(m_paddings));
    visitor(ENGINE_FIELD(m_cellHeight));
    visitor(ENGINE_FIELD(m_spacing));
    visitor(ENGINE_FIELD(m_allowWidthResize));
}

void ManualFlexGridGroupNotResizableVertical::Recalculate() {
    RecalculateSubLayouts();
    engine::ui::RectTransform& rect = Rect();
    m_transformsToLayout.clear();
    for (engine::Transform* child : rect.Children()) {
        auto* childRect = dynamic_cast<engine::ui::RectTransform*>(child);
        if (childRect != nullptr && child->GetGameObject().ActiveSelf()) {
            m_transformsToLayout.push_back(childRect);
        }
    }
    const float left = static_cast<float>(m_paddings.left);
    const float available = rect.GetRect().width - left - static_cast<float>(m_paddings.right);
    float x = left;
    float y = -static_cast<float>(m_paddings.top);
    float tallest = 0.0f;
    int count = 0;
    for (engine::ui::RectTransform* child : m_transformsToLayout) {
        const auto* element = child->GetGameObject().GetComponent<ManualLayoutElement>();
        if (element != nullptr && element->IgnoreInLayout()) {
            continue;
        }
        ++count;
        // Only the height is forced; the child keeps its own width. The box must be read after
        // this, since both the wrap and the row step use it.
        RectSetters::Size(*child, {child->SizeDelta().x, m_cellHeight});
        const engine::Rect box = child->GetRect();
        // This also applies to the first child of a row, so one too wide for any row still moves
        // down once and leaves the top row empty.
        if (available < x + box.width) {
            y -= box.height + m_spacing.y;
            x = left;
        }
        if (m_allowWidthResize && available < x + box.width) {
            RectSetters::SizeWithCurrentAnchors(rect, 0, x + box.width);
        }
        tallest = std::max(tallest, box.height);
        RectSetters::Position(*child, {x, y});
        x += box.width + m_spacing.x;
    }
    m_transformsToLayout.clear();
    // Since y already holds the top padding and the row steps as a negative number, subtracting it
    // adds them. With rows of 30, a spacing of 5 and a bottom padding of 4, two rows give 30 + 35
    // + 4 = 69. With no child laid out the height is 0, paddings included.
    RectSetters::SizeWithCurrentAnchors(
        rect, 1, count > 0 ? tallest - y + static_cast<float>(m_paddings.bottom) : 0.0f);
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid

ENGINE_REGISTER_COMPONENT(
    game::UI::Root::Screens::Shop::ManualLayout::ManualGrid::ManualFlexGridGroupNotResizableVertical);
