/*
 * Tests how a rectangle's anchors span its parent and, for one that spans it both ways, sets the
 * offset of a single edge. Each setter goes through the same stretch check and does nothing when
 * it fails, so the anchors have to be set before the offsets.
 */
#include "game/Utils/UI/RectTransformExtensions.h"

namespace game::Utils::UI {

namespace {

bool Stretched(const engine::ui::RectTransform& rt) {
    return RectTransformExtensions::IsVerticalStretched(rt) &&
           RectTransformExtensions::IsHorizontallyStretched(rt);
}

}  // namespace

bool RectTransformExtensions::IsVerticalStretched(const engine::ui::RectTransform& rect) {
    return rect.AnchorMin().x == 0.0f && rect.AnchorMax().x == 1.0f;
}

bool RectTransformExtensions::IsHorizontallyStretched(const engine::ui::RectTransform& rect) {
    return rect.AnchorMin().y == 0.0f && rect.AnchorMax().y == 1.0f;
}

void RectTransformExtensions::SetLeftOffset(engine::ui::RectTransform& rt, float left) {
    if (Stretched(rt)) {
        rt.SetOffsetMin({left, rt.OffsetMin().y});
    }
}

void RectTransformExtensions::SetRightOffset(engine::ui::RectTransform& rt, float right) {
    if (Stretched(rt)) {
        // The maximum offset is measured from the parent's far corner, so an inset is stored
        // negated: 20 becomes x = -20.
        rt.SetOffsetMax({-right, rt.OffsetMax().y});
    }
}

void RectTransformExtensions::SetTopOffset(engine::ui::RectTransform& rt, float top) {
    if (Stretched(rt)) {
        rt.SetOffsetMax({rt.OffsetMax().x, -top});
    }
}

void RectTransformExtensions::SetBottomOffset(engine::ui::RectTransform& rt, float bottom) {
    if (Stretched(rt)) {
        rt.SetOffsetMin({rt.OffsetMin().x, bottom});
    }
}

}  // namespace game::Utils::UI
