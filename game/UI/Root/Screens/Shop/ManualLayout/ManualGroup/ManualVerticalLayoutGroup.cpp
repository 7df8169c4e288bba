/*
 * Stacks the children of a rect from top to bottom, then sizes the rect to enclose them.
 * Recalculate works in two passes: the first places and measures the children, the second gives
 * stretched elements the width that the first one found. Elements carries the layout elements from
 * one pass to the other.
 */
#include "game/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualVerticalLayoutGroup.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/UI/Root/Screens/Shop/ManualLayout/RectSetters.h"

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

    // The list is rebuilt on each run, so children removed or switched off since the last run drop
    // out.
    Elements.clear();
    // Nested layouts go first because the loop below reads the sizes they set.
    RecalculateSubLayouts();
    engine::ui::RectTransform& rect = Rect();
    for (engine::Transform* child : rect.Children()) {
        ManualLayoutElement* element = nullptr;
        // A child can be laid out without having a ManualLayoutElement; it is then placed and
        // measured, but not stretched.
        if (!ManualLayoutElement::IsLaidOut(*child, element)) {
            continue;
        }
        auto* childRect = dynamic_cast<engine::ui::RectTransform*>(child);
        if (childRect == nullptr) {
            continue;
        }
        if (element != nullptr) {
            if (element->ElementFlexState() == ManualLayoutElement::FlexState::Stretched) {
                // The width given by the previous run is cleared so that it does not count towards
                // widest; otherwise the group could not become narrower again.
                element->SetWidth(0.0f);
            }
            Elements.emplace_back(element);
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
        // The top edge is both anchor and pivot, so y is the child's upper edge and goes more
        // negative further down.
        RectSetters::AnchorsAndPivot(*childRect, {anchor, 1.0f});
        RectSetters::Position(*childRect, {x, y});
        const engine::Vector2 size = childRect->SizeDelta();
        // With top 10, spacing 5 and children 40 and 60 high, y goes from -10 to -55 and then to
        // -120.
        y -= size.y + spacing;
        last = y;
        widest = std::max(widest, size.x);
    }
    // The loop adds a spacing after the last child too, so one is taken off: with bottom 10 the
    // example gives 120 - 5 + 10 = 125. Neither side goes below m_minSize.
    RectSetters::Size(rect, {std::max(m_minSize.x, widest + right + left),
                             std::max(m_minSize.y, -last - spacing + bottom)});
    const float width = rect.SizeDelta().x;
    // Stretching has to wait until the rect has its final width, which includes the paddings.
    for (const engine::Ref<ManualLayoutElement>& entry : Elements) {
        ManualLayoutElement* element = entry.Get();
        if (element != nullptr && element->ElementFlexState() == ManualLayoutElement::FlexState::Stretched) {
            element->SetWidth(width, LocalAlignment);
        }
    }
    SetupAlignment();
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup

ENGINE_REGISTER_COMPONENT(
    game::UI::Root::Screens::Shop::ManualLayout::ManualGroup::ManualVerticalLayoutGroup);
