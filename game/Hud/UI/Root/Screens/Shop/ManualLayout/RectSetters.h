#pragma once

#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace game::UI::Root::Screens::Shop::ManualLayout {

// Setters that leave a rectangle alone when the value is already there: every setter of the toolkit
// places the rectangle's whole subtree again, and most recalculations change nothing.
class RectSetters {
public:
    static void AnchorsAndPivot(engine::ui::RectTransform& rect, const engine::Vector2& point) {
        if (rect.AnchorMin() != point) {
            rect.SetAnchorMin(point);
        }
        if (rect.AnchorMax() != point) {
            rect.SetAnchorMax(point);
        }
        if (rect.Pivot() != point) {
            rect.SetPivot(point);
        }
    }
    static void Anchors(engine::ui::RectTransform& rect, const engine::Vector2& point) {
        if (rect.AnchorMin() != point) {
            rect.SetAnchorMin(point);
        }
        if (rect.AnchorMax() != point) {
            rect.SetAnchorMax(point);
        }
    }
    static void Position(engine::ui::RectTransform& rect, const engine::Vector2& position) {
        if (rect.AnchoredPosition() != position) {
            rect.SetAnchoredPosition(position);
        }
    }
    static void Size(engine::ui::RectTransform& rect, const engine::Vector2& size) {
        if (rect.SizeDelta() != size) {
            rect.SetSizeDelta(size);
        }
    }
    // Width (axis 0) or height (axis 1) keeping the anchors.
    static void SizeWithCurrentAnchors(engine::ui::RectTransform& rect, int axis, float size) {
        const engine::Rect box = rect.GetRect();
        if ((axis == 0 ? box.width : box.height) != size) {
            rect.SetSizeWithCurrentAnchors(axis, size);
        }
    }
};

}  // namespace game::UI::Root::Screens::Shop::ManualLayout
