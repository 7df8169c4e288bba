/*
 * Declares a layout that imposes size and position on its children, and keeps its settings as
 * plain values. The setters only store, so a change shows after the next Recalculate, which reads
 * the settings without altering them.
 */
#pragma once

#include "engine/json/Fields.h"
#include "engine/math/Vector2.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/AbstractManualLayout.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/Padding.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup {

// A fanned pile: the first cell has CellSize at the paddings' corner, each next cell is moved by
// CellPositionOffset and resized by CellSizeOffset; the group takes the pile's extent.
class ManualOffsetLayoutGroup final : public AbstractManualLayout {
public:
    ENGINE_COMPONENT(ManualOffsetLayoutGroup)

    ENGINE_FIELDS(ManualOffsetLayoutGroup);
    void Recalculate() override;

    const engine::Vector2& CellSize() const noexcept { return m_cellSize; }
    void SetCellSize(const engine::Vector2& value) noexcept { m_cellSize = value; }
    const engine::Vector2& CellPositionOffset() const noexcept { return m_cellPositionOffset; }
    void SetCellPositionOffset(const engine::Vector2& value) noexcept { m_cellPositionOffset = value; }
    const engine::Vector2& CellSizeOffset() const noexcept { return m_cellSizeOffset; }
    void SetCellSizeOffset(const engine::Vector2& value) noexcept { m_cellSizeOffset = value; }
    const Padding& Paddings() const noexcept { return m_paddings; }
    void SetPaddings(const Padding& value) noexcept { m_paddings = value; }
    Alignment LocalAlignmentHorizontal() const noexcept { return m_localAlignmentHorizontal; }
    void SetLocalAlignmentHorizontal(Alignment value) noexcept { m_localAlignmentHorizontal = value; }
    Alignment LocalAlignmentVertical() const noexcept { return m_localAlignmentVertical; }
    void SetLocalAlignmentVertical(Alignment value) noexcept { m_localAlignmentVertical = value; }

private:
    // Size of the first laid-out cell; the children's own sizes are overwritten.
    engine::Vector2 m_cellSize;
    // Added once per laid-out cell; a negative part moves the pile left or down.
    engine::Vector2 m_cellPositionOffset;
    // Cell i measures m_cellSize plus i times this, so 100 with -10 gives 100, 90, 80.
    engine::Vector2 m_cellSizeOffset;
    // Left and bottom shift the first cell; right and top only enlarge the group.
    Padding m_paddings;
    Alignment m_localAlignmentHorizontal = Alignment::Start;
    // Start means the bottom edge here, unlike VerticalValue in AbstractManualLayoutGroup, where
    // it means the top.
    Alignment m_localAlignmentVertical = Alignment::Start;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup
