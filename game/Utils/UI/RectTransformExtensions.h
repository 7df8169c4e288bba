#pragma once

#include "engine/ui/RectTransform.h"

namespace game::Utils::UI {

// Offsets of a rectangle that spans its parent. The setters act only when both stretch tests hold and
// keep the other coordinate of the offset they change.
class RectTransformExtensions {
public:
    // The anchors span the parent's width (minimum x exactly 0, maximum x exactly 1).
    static bool IsVerticalStretched(const engine::ui::RectTransform& rect);
    // The anchors span the parent's height (minimum y exactly 0, maximum y exactly 1).
    static bool IsHorizontallyStretched(const engine::ui::RectTransform& rect);

    static void SetLeftOffset(engine::ui::RectTransform& rt, float left);
    static void SetRightOffset(engine::ui::RectTransform& rt, float right);
    static void SetTopOffset(engine::ui::RectTransform& rt, float top);
    static void SetBottomOffset(engine::ui::RectTransform& rt, float bottom);
};

}  // namespace game::Utils::UI
