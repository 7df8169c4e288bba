/*
 * Answers which graphics of one canvas lie under a screen point. Enabling and disabling keep a
 * shared list of raycasters, which All() hands out live, so a loop over it must not enable or
 * disable one. Raycast() takes the point into each graphic's own space, drops the graphic at the
 * first failed test and appends the survivors to the caller's list.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

std::vector<GraphicRaycaster*>& Raycasters() {
    static std::vector<GraphicRaycaster*> all;
    return all;
}

}  // namespace

const std::vector<GraphicRaycaster*>& GraphicRaycaster::All() {
    return Raycasters();
}

void GraphicRaycaster::OnEnable() {
    Raycasters().push_back(this);
}

void GraphicRaycaster::OnDisable() {
    auto& all = Raycasters();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
    Raycast(eventData.Position, results);
}

void GraphicRaycaster::Raycast(const Vector2& screen, std::vector<RaycastResult>& results) const {
    // A NaN or infinite coordinate would spread through all the transform maths below, so it ends
    // as no hits.
    if (!std::isfinite(screen.x) || !std::isfinite(screen.y))
        return;
    Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || !canvas->IsActiveAndEnabled())
        return;
    Canvas& drawing = canvas->DrawingCanvas();
    const std::vector<Graphic*> graphics = drawing.DrawnGraphics();
    const size_t first = results.size();
    const Vector3 point(screen.x, screen.y, 0);
    // Siblings share their parent's space: convert the point and measure the parent once per run.
    const Transform* lastParent = nullptr;
    Vector3 parentPoint;
    Rect parentRect;
    for (size_t i = 0; i < graphics.size(); ++i) {
        Graphic* g = graphics[i];
        if (!g->RaycastTarget())
            continue;
        RectTransform* rect = g->GetRectTransform();
        if (rect == nullptr)
            continue;
        const Transform* parent = rect->Parent();
        if (parent != lastParent || i == 0) {
            lastParent = parent;
            parentPoint = parent ? parent->InverseTransformPoint(point) : point;
            // A parent with a plain Transform has no box, so its children are laid out against a
            // default Rect.
            const auto* parentBox = dynamic_cast<const RectTransform*>(parent);
            parentRect = parentBox ? parentBox->GetRect() : Rect();
        }
        const Vector3 scale = rect->LocalScale();
        // A graphic flattened to zero scale has no area to hit, and the division below would fail.
        if (scale.x == 0 || scale.y == 0)
            continue;
        // Undoes the child's transform in reverse: position, rotation, then scale. With no
        // rotation, parent point (110, 50), position (100, 50) and scale 2 give (5, 0).
        const Vector3 local =
            Quaternion::Inverse(rect->LocalRotation()) * (parentPoint - rect->LocalPosition());
        const Vector2 inRect(local.x / scale.x, local.y / scale.y);
        if (!rect->GetRectIn(parentRect).Contains(inRect))
            continue;
        const GameObject& go = g->GetGameObject();
        if (!CanvasGroup::BlocksRaycastsOf(go))
            continue;
        // The clip is in screen pixels, so it is tested with the screen point, not the rect-space
        // one.
        if (const auto clip = RectMask2D::ClipOf(go); clip && !clip->Contains(screen))
            continue;
        if (!g->IsRaycastLocationValid(inRect))
            continue;
        results.push_back(
            RaycastResult{&g->GetGameObject(), g, drawing.SortingOrder(), static_cast<int>(i), screen});
    }
    // Sorts only the hits added here, leaving earlier entries in place. Depths 2, 5, 9 become 9,
    // 5, 2.
    std::stable_sort(results.begin() + static_cast<long>(first), results.end(),
                     [](const RaycastResult& a, const RaycastResult& b) { return a.Depth > b.Depth; });
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::GraphicRaycaster);
