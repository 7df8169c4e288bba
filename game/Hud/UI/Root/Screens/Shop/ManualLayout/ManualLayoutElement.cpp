/*
 * Holds one child's layout settings and applies sizes to its rectangle on behalf of a group. A
 * group first asks IsLaidOut whether the child takes part, then places it, then may stretch it
 * through the width setter that takes an alignment. That setter shifts the position it finds, so
 * placement has to come first.
 */
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/ManualLayoutElement.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "game/Hud/UI/Root/Screens/Shop/ManualLayout/RectSetters.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

void ManualLayoutElement::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(m_ignoreInLayout));
    visitor(ENGINE_FIELD(m_flexState));
    visitor(ENGINE_FIELD(m_leftPadding));
    visitor(ENGINE_FIELD(m_rightPadding));
}

void ManualLayoutElement::SetWidth(float width) {
    engine::ui::RectTransform& rect = Rect();
    RectSetters::Size(rect, {width, rect.SizeDelta().y});
}

// Each call moves the element from its current position, so the group must place it again before
// the next call or the shifts add up.
void ManualLayoutElement::SetWidth(float width, Alignment localAlignment) {
    SetWidth(width);
    const float left = m_leftPadding;
    const float right = m_rightPadding;
    if (left == 0.0f && right == 0.0f) {
        return;
    }
    engine::ui::RectTransform& rect = Rect();
    const float x = rect.AnchoredPosition().x;
    float newX = x;
    switch (localAlignment) {
        case Alignment::Start:
            newX = x + left;
            break;
        // Half the difference of the paddings keeps the margins right around a centred pivot. With
        // width 200, left 10 and right 30, x moves by -10 and the width becomes 160.
        case Alignment::Center:
            newX = x + left * 0.5f - right * 0.5f;
            break;
        case Alignment::End:
            newX = x - right;
            break;
        default:
            return;
    }
    RectSetters::Size(rect, {width - (left + right), rect.SizeDelta().y});
    RectSetters::Position(rect, {newX, rect.AnchoredPosition().y});
}

bool ManualLayoutElement::IsLaidOut(const engine::Transform& child, ManualLayoutElement*& element) {
    const engine::GameObject& object = child.GetGameObject();
    // Cleared first, so an inactive child never leaves the caller with a stale element.
    element = nullptr;
    if (!object.ActiveSelf()) {
        return false;
    }
    element = object.GetComponent<ManualLayoutElement>();
    return element == nullptr || !element->IgnoreInLayout();
}

void ManualLayoutElement::SetHeight(float height) {
    engine::ui::RectTransform& rect = Rect();
    RectSetters::Size(rect, {rect.SizeDelta().x, height});
}

}  // namespace game::UI::Root::Screens::Shop::ManualLayout

ENGINE_REGISTER_COMPONENT(game::UI::Root::Screens::Shop::ManualLayout::ManualLayoutElement);
