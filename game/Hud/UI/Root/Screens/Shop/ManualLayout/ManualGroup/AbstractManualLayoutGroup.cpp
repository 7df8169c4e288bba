/*
 * Supplies the steps that layout groups share, while a derived class does the measuring in its own
 * Recalculate. The steps depend on order: PlaceLaidOutChildren rebuilds Elements and passes the
 * children on, ForEachStretched then walks that list, and SetupAlignment compares the group's
 * current size with its minimums, so the group must be sized before it runs.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/AbstractManualLayoutGroup.h"

#include <stdexcept>

#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/RectSetters.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup {

// Elements is not visited, because PlaceLaidOutChildren rebuilds it on each pass.
void AbstractManualLayoutGroup::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(Paddings));
    visitor(ENGINE_FIELD(Spacing));
    visitor(ENGINE_FIELD(m_minSize));
    visitor(ENGINE_FIELD(LocalAlignment));
    visitor(ENGINE_FIELD(m_globalAlignmentHorizontal));
    visitor(ENGINE_FIELD(m_globalAlignmentVertical));
    visitor(ENGINE_FIELD(m_resetPositionOnRecalculate));
    visitor(ENGINE_FIELD(m_isCenteredWhileLessThanMinSize));
    visitor(ENGINE_FIELD(m_alignAreaMinWidth));
    visitor(ENGINE_FIELD(m_alignAreaMinHeight));
}

float AbstractManualLayoutGroup::HorizontalValue(Alignment alignment) {
    switch (alignment) {
        case Alignment::Start:
            return 0.0f;
        case Alignment::Center:
            return 0.5f;
        case Alignment::End:
            return 1.0f;
    }
    // The switch has no default, so a number cast to Alignment that matches no enumerator falls
    // through to this throw.
    throw std::out_of_range("alignment");
}

float AbstractManualLayoutGroup::VerticalValue(Alignment alignment) {
    switch (alignment) {
        case Alignment::Start:
            return 1.0f;
        case Alignment::Center:
            return 0.5f;
        case Alignment::End:
            return 0.0f;
    }
    throw std::out_of_range("alignment");
}

void AbstractManualLayoutGroup::PlaceLaidOutChildren(
    const std::function<void(engine::ui::RectTransform& child, ManualLayoutElement* element)>& place) {
    Elements.clear();
    // Sub-layouts go first so that the callback can measure children whose own layout is already
    // done.
    RecalculateSubLayouts();
    for (engine::Transform* child : Rect().Children()) {
        ManualLayoutElement* element = nullptr;
        if (!ManualLayoutElement::IsLaidOut(*child, element)) {
            continue;
        }
        auto* childRect = dynamic_cast<engine::ui::RectTransform*>(child);
        if (childRect == nullptr) {
            continue;
        }
        // A child without an element is still placed; it is only missing from Elements, so
        // ForEachStretched cannot reach it.
        if (element != nullptr) {
            Elements.emplace_back(element);
        }
        place(*childRect, element);
    }
}

void AbstractManualLayoutGroup::ForEachStretched(
    const std::function<void(ManualLayoutElement& element)>& stretch) const {
    for (const engine::Ref<ManualLayoutElement>& entry : Elements) {
        ManualLayoutElement* element = entry.Get();
        if (element != nullptr && element->ElementFlexState() == ManualLayoutElement::FlexState::Stretched) {
            stretch(*element);
        }
    }
}

void AbstractManualLayoutGroup::SetupAlignment() {
    engine::ui::RectTransform& rect = Rect();
    float h = HorizontalValue(m_globalAlignmentHorizontal);
    float v = VerticalValue(m_globalAlignmentVertical);
    if (m_isCenteredWhileLessThanMinSize) {
        // Each axis is tested separately and strictly: with a minimum width of 500, a width of 300
        // gives h = 0.5, while exactly 500 keeps the configured alignment.
        if (rect.SizeDelta().x < m_alignAreaMinWidth) {
            h = 0.5f;
        }
        if (rect.SizeDelta().y < m_alignAreaMinHeight) {
            v = 0.5f;
        }
    }
    RectSetters::AnchorsAndPivot(rect, {h, v});
    if (m_resetPositionOnRecalculate) {
        RectSetters::Position(rect, {0.0f, 0.0f});
    }
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup
