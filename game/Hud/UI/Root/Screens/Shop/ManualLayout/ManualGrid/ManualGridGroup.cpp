/*
 * Places child rectangles into equal cells, counting row and column by hand as it goes. Children
 * that are not laid out take no cell. The first row's cell count gives the group's width and the
 * number of rows started gives its height; the scroll view is sized last, from the finished
 * result. In flow mode an incomplete last row leaves the column raster and is spread by percentage
 * steps.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGrid/ManualGridGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualLayoutElement.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/RectSetters.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid {

void ManualGridGroup::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(m_paddings));
    visitor(ENGINE_FIELD(m_cellSize));
    visitor(ENGINE_FIELD(m_constraintsCountCount));
    visitor(ENGINE_FIELD(m_spacing));
    visitor(ENGINE_FIELD(m_isHorizontal));
    visitor(ENGINE_FIELD(m_isFlow));
    visitor(ENGINE_FIELD(m_ignoreDisabled));
}

void ManualGridGroup::Recalculate() {
    const int cols = m_constraintsCountCount;
    // Has to come before anything else: the column count is a divisor below, and returning here
    // leaves sub-layouts, children and the group as they were.
    if (cols <= 0) {
        engine::Log::Error("ManualGridGroup.Recalculate::Constraints count field has incorrect value");
        return;
    }
    RecalculateSubLayouts();
    engine::ui::RectTransform& rect = Rect();
    m_transformsToLayout.clear();
    for (engine::Transform* child : rect.Children()) {
        if (m_ignoreDisabled && !child->GetGameObject().ActiveSelf()) {
            continue;
        }
        if (auto* childRect = dynamic_cast<engine::ui::RectTransform*>(child)) {
            m_transformsToLayout.push_back(childRect);
        }
    }
    const int count = static_cast<int>(m_transformsToLayout.size());
    const float left = static_cast<float>(m_paddings.left);
    const float right = static_cast<float>(m_paddings.right);
    const float top = static_cast<float>(m_paddings.top);
    const float bottom = static_cast<float>(m_paddings.bottom);
    const float columns = static_cast<float>(cols);
    // Width of a full row, used only for spreading in flow mode. Three cells of 100 with spacing
    // 10 give 300 + 30 - 10 = 320.
    const float gridWidth = m_cellSize.x * columns + (left + right) + m_spacing.x * columns - m_spacing.x;

    int remaining = count;
    int row = 0;
    int column = 0;
    int rows = 0;
    int firstRowCount = 0;
    for (engine::ui::RectTransform* child : m_transformsToLayout) {
        if (!ManualLayoutElement::IsLaidOut(*child)) {
            continue;
        }
        RectSetters::AnchorsAndPivot(*child, {0.0f, 1.0f});
        RectSetters::Size(*child, m_cellSize);
        const float rowF = static_cast<float>(row);
        const float columnF = static_cast<float>(column);
        const float y = -(m_cellSize.y * rowF + top + m_spacing.y * rowF);
        float x = 0.0f;
        // True once the cells left are no more than the incomplete row holds; a full last row
        // gives 0 and never qualifies. Seven children in three columns reach it at the seventh: k
        // is 100 / 2 = 50, so x is 320 / 100 * 50 - 50 = 110. This branch leaves remaining alone,
        // so k stays the same along the row. A single child is placed normally.
        if (count % cols >= remaining && count > 1 && m_isFlow) {
            const float s = remaining == 1 ? 0.0f : m_spacing.x;
            const int k = 100 / (remaining + 1);
            x = (gridWidth + s) / 100.0f * static_cast<float>(k * (column + 1)) - m_cellSize.x * 0.5f;
        } else {
            x = m_cellSize.x * columnF + left + m_spacing.x * columnF;
            --remaining;
        }
        RectSetters::Position(*child, {x, y});
        // Counted when a row gets its first cell, so a last row that is exactly full adds no empty
        // row after it.
        if (column == 0) {
            ++rows;
        }
        if (row == 0) {
            ++firstRowCount;
        }
        if (column < cols - 1) {
            ++column;
        } else {
            ++row;
            column = 0;
        }
    }
    const float firstRow = static_cast<float>(firstRowCount);
    const float rowsF = static_cast<float>(rows);
    RectSetters::Size(rect, {m_cellSize.x * firstRow + (right + left) + m_spacing.x * firstRow - m_spacing.x,
                             m_spacing.y * rowsF + m_cellSize.y * rowsF + (bottom + top) - m_spacing.y});
    m_transformsToLayout.clear();
    // Must follow the resize, as this rectangle may itself be the scroll view's content.
    RecalculateScroll();
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::Shop::ManualLayout::ManualGrid::ManualGridGroup);
