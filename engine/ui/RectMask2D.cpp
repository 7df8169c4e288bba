/*
 * Computes the screen area an object may show in by intersecting the boxes of the enabled masks
 * from the object itself up to the root. No mask at all gives an empty optional, which differs
 * from a zero-sized clip.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

std::optional<Rect> RectMask2D::ClipOf(const GameObject& object) {
    std::optional<Rect> clip;
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const RectMask2D* mask = t->GetGameObject().GetComponent<RectMask2D>();
        const auto* rect = dynamic_cast<const RectTransform*>(t);
        if (mask == nullptr || !mask->Enabled() || rect == nullptr)
            continue;
        const auto corners = rect->GetWorldCorners();
        // A rotated mask clips to the upright box around its four corners.
        float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
        for (const Vector3& c : corners) {
            x0 = std::min(x0, c.x);
            x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y);
            y1 = std::max(y1, c.y);
        }
        Rect r = Rect::MinMaxRect(x0, y0, x1, y1);
        if (clip) {
            r = Rect::MinMaxRect(std::max(r.XMin(), clip->XMin()), std::max(r.YMin(), clip->YMin()),
                                 std::min(r.XMax(), clip->XMax()), std::min(r.YMax(), clip->YMax()));
            // Masks that don't overlap give a negative size: 0..100 with 150..200 yields -50,
            // which is held at 0.
            if (r.width < 0)
                r.width = 0;
            if (r.height < 0)
                r.height = 0;
        }
        clip = r;
    }
    return clip;
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::RectMask2D);
