/*
 * Places cells along a diagonal by carrying a position and a cell size from child to child, then
 * sizes the group from the final values. It borrows only the alignment fractions from
 * AbstractManualLayoutGroup, and it does not anchor itself in its parent.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualOffsetLayoutGroup.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/AbstractManualLayoutGroup.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualLayoutElement.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/RectSetters.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup {

void ManualOffsetLayoutGroup::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(m_cellSize));
    visitor(ENGINE_FIELD(m_cellPositionOffset));
    visitor(ENGINE_FIELD(m_cellSizeOffset));
    visitor(ENGINE_FIELD(m_paddings));
    visitor(ENGINE_FIELD(m_localAlignmentHorizontal));
    visitor(ENGINE_FIELD(m_localAlignmentVertical));
}

void ManualOffsetLayoutGroup::Recalculate() {
    float x = static_cast<float>(m_paddings.left);
    float y = static_cast<float>(m_paddings.bottom);
    float extentX = x;
    float extentY = y;
    engine::Vector2 cell = m_cellSize;
    // Both axes count from the lower-left corner: Start 0, Center 0.5, End 1.
    const engine::Vector2 anchor(AbstractManualLayoutGroup::HorizontalValue(m_localAlignmentHorizontal),
                                 AbstractManualLayoutGroup::HorizontalValue(m_localAlignmentVertical));

    RecalculateSubLayouts();
    engine::ui::RectTransform& rect = Rect();
    for (engine::Transform* child : rect.Children()) {
        if (!ManualLayoutElement::IsLaidOut(*child)) {
            // A skipped child does not advance x, y or cell, so the pile closes up without a gap.
            continue;
        }
        auto* childRect = dynamic_cast<engine::ui::RectTransform*>(child);
        if (childRect == nullptr) {
            continue;
        }
        RectSetters::AnchorsAndPivot(*childRect, anchor);
        RectSetters::Size(*childRect, cell);
        RectSetters::Position(*childRect, {x, y});
        x += m_cellPositionOffset.x;
        y += m_cellPositionOffset.y;
        // x has already moved on to the next cell, so the extent holds one offset too many, which
        // the final sizing subtracts. With cells of 100, 90 and 80 and an x offset of 20, the last
        // round gives 80 + 60 = 140, and 140 - 20 = 120.
        extentX = cell.x + std::fabs(x);
        // fabs makes a pile that runs downwards or to the left count as positive extent.
        extentY = cell.y + std::fabs(y);
        cell += m_cellSizeOffset;
    }
    RectSetters::Size(rect,
                      {extentX + static_cast<float>(m_paddings.right) - std::fabs(m_cellPositionOffset.x),
                       extentY + static_cast<float>(m_paddings.top) - std::fabs(m_cellPositionOffset.y)});
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::Shop::ManualLayout::ManualGroup::ManualOffsetLayoutGroup);
