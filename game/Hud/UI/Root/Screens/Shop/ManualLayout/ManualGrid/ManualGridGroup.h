#pragma once

#include <vector>
#include "engine/json/Fields.h"

#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/AbstractManualLayout.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/Padding.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid {

// Equal cells in a fixed number of columns, row by row from the top left. In flow mode the cells of an
// incomplete last row are spread over the grid's width. The group takes its rows' and columns' size
// and then sizes its scroll view (RecalculateScroll). Fewer than one column logs an error and changes
// nothing.
class ManualGridGroup final : public AbstractManualLayout {
public:
    ENGINE_COMPONENT(ManualGridGroup)

    ENGINE_FIELDS(ManualGridGroup);
    void Recalculate() override;

    const Padding& Paddings() const noexcept { return m_paddings; }
    void SetPaddings(const Padding& value) noexcept { m_paddings = value; }
    const engine::Vector2& CellSize() const noexcept { return m_cellSize; }
    void SetCellSize(const engine::Vector2& value) noexcept { m_cellSize = value; }
    int ConstraintsCount() const noexcept { return m_constraintsCountCount; }
    void SetConstraintsCount(int value) noexcept { m_constraintsCountCount = value; }
    const engine::Vector2& Spacing() const noexcept { return m_spacing; }
    void SetSpacing(const engine::Vector2& value) noexcept { m_spacing = value; }
    bool IsHorizontal() const noexcept { return m_isHorizontal; }
    void SetIsHorizontal(bool value) noexcept { m_isHorizontal = value; }
    bool IsFlow() const noexcept { return m_isFlow; }
    void SetIsFlow(bool value) noexcept { m_isFlow = value; }
    void SetIgnoreDisabled(bool value) noexcept { m_ignoreDisabled = value; }

private:
    Padding m_paddings;
    engine::Vector2 m_cellSize;
    int m_constraintsCountCount = 0;
    engine::Vector2 m_spacing;
    bool m_isHorizontal = false;
    bool m_isFlow = false;
    bool m_ignoreDisabled = false;
    std::vector<engine::ui::RectTransform*> m_transformsToLayout;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGrid
