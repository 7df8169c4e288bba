/*
 * Stacks children from the top down and opens a new column to the right when the fixed height is
 * used up. Sub-layouts run first so that the sizes read here are current. The height read at the
 * start decides the breaks and is written back unchanged, while the width grows with the columns.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGrid/ManualFlexGridGroupVertical.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualLayoutElement.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/RectSetters.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid {

void ManualFlexGridGroupVertical::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(m_paddings));
    visitor(ENGINE_FIELD(m_spacing));
}

void ManualFlexGridGroupVertical::Recalculate() {
    RecalculateSubLayouts();
    engine::ui::RectTransform& rect = Rect();
    const float height = rect.SizeDelta().y;
    const float bottom = static_cast<float>(m_paddings.bottom);
    const float left = static_cast<float>(m_paddings.left);
    const float top = static_cast<float>(m_paddings.top);
    m_transformsToLayout.clear();
    for (engine::Transform* child : rect.Children()) {
        if (auto* childRect = dynamic_cast<engine::ui::RectTransform*>(child)) {
            m_transformsToLayout.push_back(childRect);
        }
    }
    float columnX = 0.0f;
    float columnWidth = 0.0f;
    float y = 0.0f;
    for (engine::ui::RectTransform* child : m_transformsToLayout) {
        const engine::GameObject& object = child->GetGameObject();
        // Tested before the element check, so an inactive child never causes the exception.
        if (!object.ActiveSelf()) {
            continue;
        }
        if (const auto* element = object.GetComponent<ManualLayoutElement>()) {
            if (!element->IgnoreInLayout()) {
                // Drops the raw child pointers before leaving. Children ahead of this one have
                // already been moved, and the group's own size is not updated.
                m_transformsToLayout.clear();
                throw std::logic_error(
                    "ManualFlexGridGroupVertical doesn't know how to work with non-ignored "
                    "ManualLayoutElement");
            }
            continue;
        }
        RectSetters::AnchorsAndPivot(*child, {0.0f, 1.0f});
        const engine::Vector2 size = child->SizeDelta();
        // One spacing is counted on top of the child, even for the first in a column. With height
        // 300, spacing 10 and children 100 high, the sums are 110, 220 and 330, so the third child
        // opens a new column.
        if (height - bottom < m_spacing.y + y + size.y) {
            columnX += columnWidth + m_spacing.x;
            columnWidth = 0.0f;
            y = 0.0f;
        }
        RectSetters::Position(*child, {columnX + left, -(y + top)});
        y += size.y + m_spacing.y;
        // The widest child so far sets where the next column starts, and finally the group's
        // width.
        columnWidth = std::max(columnWidth, size.x);
    }
    m_transformsToLayout.clear();
    RectSetters::Size(rect, {columnX + columnWidth + static_cast<float>(m_paddings.right) + left, height});
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid

ENGINE_REGISTER_COMPONENT(
    game::UI::Root::Screens::Shop::ManualLayout::ManualGrid::ManualFlexGridGroupVertical);
