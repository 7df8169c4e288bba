/*
 * Derives points of a rectangle from its world corners, and moves an element sideways according to
 * where the viewport's left edge lies relative to the parent. Corners 0 and 3 are the bottom ones,
 * so their x values serve as the left and right edges.
 */
#include "game/Utils/UI/UIHelper.h"

namespace game::Utils::UI {

engine::Vector2 UIHelper::GetRectTransformCenter(const engine::ui::RectTransform& rt) {
    const auto c = rt.GetWorldCorners();
    return {(c[0].x + c[2].x) / 2.0f, (c[0].y + c[2].y) / 2.0f};
}

engine::Vector2 UIHelper::GetRectTransformLeft(const engine::ui::RectTransform& rt) {
    const auto c = rt.GetWorldCorners();
    return {c[0].x, (c[0].y + c[1].y) / 2.0f};
}

engine::Vector2 UIHelper::GetRectTransformRight(const engine::ui::RectTransform& rt) {
    const auto c = rt.GetWorldCorners();
    return {c[3].x, (c[3].y + c[2].y) / 2.0f};
}

void UIHelper::ClampHorizontalPositionWithinParentAndViewport(engine::ui::RectTransform& element,
                                                              const engine::ui::RectTransform& parent,
                                                              const engine::ui::RectTransform& viewport) {
    const float v = viewport.GetWorldCorners()[0].x;
    const auto e = element.GetWorldCorners();
    const auto p = parent.GetWorldCorners();
    // With a parent from 200 to 800 and an element 100 wide, a viewport edge at 750 matches no
    // branch below, since following it would carry the element past 800; the element stays where
    // it is.
    const float l = e[0].x, r = e[3].x;
    const float pl = p[0].x, pr = p[3].x;
    // The far end is the parent's width less the element's, such as 600 - 100 = 500. This counts
    // the anchored x from the parent's left edge to the element's left edge, as an anchor and
    // pivot x of 0 give.
    if (v > pr) {
        element.SetAnchoredPosition(
            {parent.GetRect().width - element.GetRect().width, element.AnchoredPosition().y});
    } else if (v < pl) {
        element.SetAnchoredPosition({0.0f, element.AnchoredPosition().y});
    } else if (v > pl && v < pr - (r - l)) {
        // A rectangle is placed from its anchored position: move that by the change in the parent's space.
        const engine::Vector3 position = element.Position();
        // The element's position, not its corner, is brought to v, so its left edge lands there
        // when the pivot x is 0.
        const engine::Vector3 target{v, position.y, position.z};
        const engine::Transform* parentTransform = element.Parent();
        const engine::Vector3 localTarget =
            parentTransform ? parentTransform->InverseTransformPoint(target) : target;
        const engine::Vector3 delta = localTarget - element.LocalPosition();
        element.SetAnchoredPosition(element.AnchoredPosition() + engine::Vector2(delta.x, delta.y));
        element.SetRotation(engine::Quaternion::identity);
    }
}

}  // namespace game::Utils::UI
