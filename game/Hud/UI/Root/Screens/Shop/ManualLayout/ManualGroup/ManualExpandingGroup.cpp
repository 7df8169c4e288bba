/*
 * Recalculate collects the laid-out RectTransform children first and anchors them in a second
 * loop, because the distance between anchors depends on how many there are. Sizes and pivots are
 * left alone, as is the group's own rectangle.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualGroup/ManualExpandingGroup.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualLayoutElement.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/RectSetters.h"

namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup {

void ManualExpandingGroup::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(m_orientation));
}

void ManualExpandingGroup::Recalculate() {
    RecalculateSubLayouts();
    m_transformsToRecalculate.clear();
    for (engine::Transform* child : Rect().Children()) {
        if (!ManualLayoutElement::IsLaidOut(*child)) {
            continue;
        }
        if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(child)) {
            m_transformsToRecalculate.push_back(rect);
        }
    }
    // The extra 1 leaves a gap at both ends: three children give a step of 0.25 and anchors at
    // 0.25, 0.5 and 0.75. It also keeps the divisor above zero when there are no children.
    const float step = 1.0f / static_cast<float>(m_transformsToRecalculate.size() + 1);
    float fraction = step;
    for (engine::ui::RectTransform* rect : m_transformsToRecalculate) {
        const engine::Vector2 anchor = m_orientation == Orientation::Horizontal
                                           ? engine::Vector2(fraction, 0.5f)
                                           : engine::Vector2(0.5f, fraction);
        RectSetters::Anchors(*rect, anchor);
        // A zero offset puts the child's pivot exactly on the anchor.
        RectSetters::Position(*rect, {0.0f, 0.0f});
        fraction += step;
    }
    // The list holds plain pointers only for the pass.
    m_transformsToRecalculate.clear();
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout::ManualGroup

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::Shop::ManualLayout::ManualGroup::ManualExpandingGroup);
