#pragma once

#include <functional>
#include <vector>
#include "engine/json/Fields.h"

#include "engine/math/Vector2.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/AbstractManualLayout.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualLayoutElement.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/Padding.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup {

// The base of the vertical list and the horizontal row: paddings, spacing, a minimum size and the
// group's own placement in its parent. Children are laid out when their own object is active and they
// carry no ignored ManualLayoutElement, in child order.
class AbstractManualLayoutGroup : public AbstractManualLayout {
public:
    ENGINE_TYPE_NAME(AbstractManualLayoutGroup)

    ENGINE_FIELDS(AbstractManualLayoutGroup);

    Alignment GroupGlobalAlignmentHorizontal() const noexcept { return m_globalAlignmentHorizontal; }
    void SetGroupGlobalAlignmentHorizontal(Alignment value) noexcept { m_globalAlignmentHorizontal = value; }
    Alignment GroupGlobalAlignmentVertical() const noexcept { return m_globalAlignmentVertical; }
    void SetGroupGlobalAlignmentVertical(Alignment value) noexcept { m_globalAlignmentVertical = value; }
    Alignment GroupLocalAlignment() const noexcept { return LocalAlignment; }
    void SetGroupLocalAlignment(Alignment value) noexcept { LocalAlignment = value; }
    int GroupSpacing() const noexcept { return Spacing; }
    void SetGroupSpacing(int value) noexcept { Spacing = value; }
    const Padding& GroupPaddings() const noexcept { return Paddings; }
    void SetPaddings(const Padding& paddings) noexcept { Paddings = paddings; }
    void SetSpacing(int spacing) noexcept { Spacing = spacing; }
    void SetMinSize(const engine::Vector2& size) noexcept { m_minSize = size; }
    void SetResetPositionOnRecalculate(bool value) noexcept { m_resetPositionOnRecalculate = value; }
    void SetCenteredWhileLessThan(float minWidth, float minHeight) noexcept {
        m_isCenteredWhileLessThanMinSize = true;
        m_alignAreaMinWidth = minWidth;
        m_alignAreaMinHeight = minHeight;
    }
    // The laid-out children that carry an element, as of the last recalculation.
    const std::vector<engine::Ref<ManualLayoutElement>>& LaidOutElements() const noexcept { return Elements; }

    // Horizontal fraction of an alignment: Start 0, Center 0.5, End 1; std::out_of_range otherwise.
    static float HorizontalValue(Alignment alignment);
    // Vertical fraction (start is the top): Start 1, Center 0.5, End 0; std::out_of_range otherwise.
    static float VerticalValue(Alignment alignment);

protected:
    // Anchors and pivots the group in its parent by its global alignment.
    void SetupAlignment();
    // The pass a row and a list share: clears Elements, recalculates the sub-layouts, then hands every
    // laid-out child that is a RectTransform, in child order, to `place` with its element (if any, then
    // also recorded in Elements).
    void PlaceLaidOutChildren(
        const std::function<void(engine::ui::RectTransform& child, ManualLayoutElement* element)>& place);
    // Calls `stretch` for every recorded element whose flex state is Stretched.
    void ForEachStretched(const std::function<void(ManualLayoutElement& element)>& stretch) const;

    Padding Paddings;
    int Spacing = 0;
    engine::Vector2 m_minSize;
    std::vector<engine::Ref<ManualLayoutElement>> Elements;
    Alignment LocalAlignment = Alignment::Start;

private:
    Alignment m_globalAlignmentHorizontal = Alignment::Start;
    Alignment m_globalAlignmentVertical = Alignment::Start;
    bool m_resetPositionOnRecalculate = false;
    bool m_isCenteredWhileLessThanMinSize = false;
    float m_alignAreaMinWidth = 0.0f;
    float m_alignAreaMinHeight = 0.0f;
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup
