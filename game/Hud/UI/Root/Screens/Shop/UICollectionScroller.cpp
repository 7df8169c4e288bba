/*
 * Scrolls a scroll view so that a chosen point of a target meets a chosen point of the view,
 * either at once or over time. GetOffset measures the gap in the view's local space, and
 * NormalizeScrollDistance turns it into a share of the scrollable range. That share is subtracted
 * from the normalized position. The immediate path ends in SetNormalizedPositionAndNotify, while
 * the smooth path computes its goal once and then steps towards it frame by frame.
 */
#include "game/Hud/UI/Root/Screens/Shop/UICollectionScroller.h"

#include <algorithm>
#include <stdexcept>

#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/Utils/UI/SceneObjectUtils.h"

namespace game::UI::Root::Screens::Shop {

namespace {

// The visible area is the viewport if one is set, otherwise the scroll view's own rectangle. All
// measuring goes through here, so offsets and ranges share one coordinate space.
const engine::ui::RectTransform& ViewOf(const engine::ui::ScrollRect& scrollRect) {
    if (const engine::ui::RectTransform* viewport = scrollRect.Viewport()) {
        return *viewport;
    }
    const auto* own = dynamic_cast<const engine::ui::RectTransform*>(&scrollRect.GetTransform());
    if (own == nullptr) {
        throw std::logic_error("the scroll view \"" + scrollRect.Name() + "\" has no UI rectangle");
    }
    return *own;
}

void InvokeSafely(const std::function<void(bool)>& callback, bool value) {
    Utils::UI::SceneObjectUtils::SafeInvoke(callback, value);
}

}  // namespace

// Converts the world corners into the target's space and grows a box around them, so scale and
// rotation between the two are accounted for. The infinite starting values let the first corner
// set both limits. A null source gives a default box.
engine::Bounds UICollectionScroller::TransformBoundsTo(const engine::ui::RectTransform* source,
                                                       const engine::Transform& target) {
    if (source == nullptr) {
        return engine::Bounds();
    }
    engine::Vector3 min = engine::Vector3::positiveInfinity;
    engine::Vector3 max = engine::Vector3::negativeInfinity;
    for (const engine::Vector3& corner : source->GetWorldCorners()) {
        const engine::Vector3 local = target.InverseTransformPoint(corner);
        min = engine::Vector3::Min(min, local);
        max = engine::Vector3::Max(max, local);
    }
    engine::Bounds box;
    box.SetMinMax(min, max);
    return box;
}

// The scrollable range is the content's length minus the view's. For content 500 long in a view of
// 100, a distance of 100 is 100 / 400 = 0.25. Pass a single axis: any value other than exactly
// Vertical is measured horizontally.
float UICollectionScroller::NormalizeScrollDistance(const engine::ui::ScrollRect& scrollRect, Axis axis,
                                                    float distance) {
    const engine::ui::RectTransform& view = ViewOf(scrollRect);
    const engine::Rect viewRect = view.GetRect();
    const engine::Vector3 content = TransformBoundsTo(scrollRect.Content(), view).Size();
    if (axis == Axis::Vertical) {
        return distance / (content.y - viewRect.height);
    }
    return distance / (content.x - viewRect.width);
}

// The result is how far the content has to move for the two points to meet. With the view centred
// on 0 and the target's centre at x = 150, centre to centre gives -150.
engine::Vector2 UICollectionScroller::GetOffset(const engine::ui::ScrollRect& scrollRect,
                                                const engine::ui::RectTransform& target, Bound targetBound,
                                                Bound scrollRectBound) {
    const engine::ui::RectTransform& view = ViewOf(scrollRect);
    const engine::Rect viewRect = view.GetRect();
    const engine::Bounds box = TransformBoundsTo(&target, view);
    const engine::Vector2 centre(box.center.x, box.center.y);
    const engine::Vector2 extents(box.extents.x, box.extents.y);

    engine::Vector2 targetPoint;
    switch (targetBound) {
        case Bound::Center:
            targetPoint = centre;
            break;
        case Bound::Left:
            targetPoint = {centre.x - extents.x, centre.y};
            break;
        case Bound::Right:
            targetPoint = {centre.x + extents.x, centre.y};
            break;
        case Bound::Up:
            targetPoint = {centre.x, centre.y + extents.y};
            break;
        case Bound::Bottom:
            targetPoint = {centre.x, centre.y - extents.y};
            break;
        default:
            throw std::out_of_range("targetBound");
    }
    const engine::Vector2 viewCentre(viewRect.x + viewRect.width * 0.5f, viewRect.y + viewRect.height * 0.5f);
    engine::Vector2 viewPoint;
    switch (scrollRectBound) {
        case Bound::Center:
            viewPoint = viewCentre;
            break;
        case Bound::Left:
            viewPoint = {viewRect.XMin(), viewCentre.y};
            break;
        case Bound::Right:
            viewPoint = {viewRect.XMax(), viewCentre.y};
            break;
        case Bound::Up:
            viewPoint = {viewCentre.x, viewRect.YMax()};
            break;
        case Bound::Bottom:
            viewPoint = {viewCentre.x, viewRect.YMin()};
            break;
        default:
            throw std::out_of_range("targetBound");
    }
    return viewPoint - targetPoint;
}

void UICollectionScroller::SetNormalizedPositionAndNotify(engine::ui::ScrollRect& scrollRect,
                                                          const engine::Vector2& position) {
    // The toolkit raises the event itself when the content moves; raise it here only when it did not.
    bool raised = false;
    const engine::EventHandle probe =
        scrollRect.OnValueChanged().Add([&raised](engine::Vector2) { raised = true; });
    scrollRect.SetNormalizedPosition(position);
    // The probe refers to a local variable, so it has to be gone before this function returns;
    // removing it here also keeps it out of the event raised below.
    scrollRect.OnValueChanged().Remove(probe);
    if (!raised) {
        scrollRect.OnValueChanged().Raise(scrollRect.NormalizedPosition());
    }
}

// Subtracting makes the content follow the offset: with a range of 400, an x offset of -150 moves
// position 0 to 0.375. Clamping stops at the content's ends, so a target near an end may not reach
// the requested point. An axis that is not selected keeps its position.
void UICollectionScroller::SetScrollPosition(engine::ui::ScrollRect& scrollRect, Axis axis,
                                             const engine::Vector2& offset) {
    engine::Vector2 position = scrollRect.NormalizedPosition();
    if (Has(axis, Axis::Vertical)) {
        position.y = engine::Mathf::Clamp01(position.y -
                                            NormalizeScrollDistance(scrollRect, Axis::Vertical, offset.y));
    }
    if (Has(axis, Axis::Horizontal)) {
        position.x = engine::Mathf::Clamp01(position.x -
                                            NormalizeScrollDistance(scrollRect, Axis::Horizontal, offset.x));
    }
    SetNormalizedPositionAndNotify(scrollRect, position);
}

void UICollectionScroller::ScrollTo(engine::ui::ScrollRect& scrollRect,
                                    const engine::ui::RectTransform& target, Axis axis, Bound targetBound,
                                    Bound rectBound) {
    SetScrollPosition(scrollRect, axis, GetOffset(scrollRect, target, targetBound, rectBound));
}

// The arguments are taken by value because the coroutine goes on using them after the caller has
// moved on. The callback gets false at the start and true only after a full run; a missing object,
// a gap that is already small enough, cancellation or a destroyed scroll view ends the task
// without the true.
engine::Task<void> UICollectionScroller::ScrollSmoothlyTo(engine::Ref<engine::ui::ScrollRect> scrollRect,
                                                          engine::Ref<engine::ui::RectTransform> target,
                                                          Axis axis, Bound targetBound, Bound scrollRectBound,
                                                          float timeInSeconds, bool checkScrollEpsilon,
                                                          std::function<void(bool)> callback,
                                                          std::function<void()> onScrollCallback,
                                                          engine::CancellationToken token) {
    InvokeSafely(callback, false);
    if (!scrollRect || !target) {
        co_return;
    }
    const engine::Vector2 offset = GetOffset(*scrollRect, *target, targetBound, scrollRectBound);
    // The magnitude covers both axes, so a gap on an axis that is not being scrolled also counts
    // here.
    if (checkScrollEpsilon && offset.Magnitude() < SCROLL_EPSILON) {
        co_return;
    }
    const bool vertical = Has(axis, Axis::Vertical);
    const bool horizontal = Has(axis, Axis::Horizontal);
    const engine::Vector2 start = scrollRect->NormalizedPosition();
    // The goal may lie outside 0 to 1; only the written positions are clamped. From 0.5 towards
    // 1.3, the content stops at 1 once f reaches 0.625.
    engine::Vector2 goal = start;
    if (vertical) {
        goal.y = start.y - NormalizeScrollDistance(*scrollRect, Axis::Vertical, offset.y);
    }
    if (horizontal) {
        goal.x = start.x - NormalizeScrollDistance(*scrollRect, Axis::Horizontal, offset.x);
    }

    // Frame times that add up to the duration reach it rather than pass it, whatever their rounding.
    constexpr float TIMER_TOLERANCE = 1e-4f;
    float timer = 0.0f;
    while (timer <= timeInSeconds + TIMER_TOLERANCE) {
        // Time is added before the position is computed, so the first step already moves the
        // content, before the first wait. A duration of zero takes t = 1 straight away and avoids
        // the division.
        timer += engine::Time::DeltaTime();
        const float t = timeInSeconds > 0.0f ? timer / timeInSeconds : 1.0f;
        const float f = engine::Mathf::Clamp01(Interpolate(engine::Mathf::Clamp01(t)));
        // Read again each frame so that the axis not being animated keeps any movement made by
        // others meanwhile.
        engine::Vector2 position = scrollRect->NormalizedPosition();
        if (vertical) {
            position.y = engine::Mathf::Clamp01(start.y + (goal.y - start.y) * f);
        }
        if (horizontal) {
            position.x = engine::Mathf::Clamp01(start.x + (goal.x - start.x) * f);
        }
        scrollRect->SetNormalizedPosition(position);
        if (onScrollCallback) {
            onScrollCallback();
        }
        const engine::WaitStatus status = co_await engine::NextFrame(token).NoThrow();
        // The scroll view may be destroyed during the wait, so it is checked before the loop
        // touches it again. The target is no longer needed once the offset is known.
        if (status == engine::WaitStatus::Canceled || !scrollRect) {
            co_return;
        }
    }
    // The closing writes set the position from the goal itself, so the end does not depend on the
    // last interpolated value. Each selected axis is written separately, so onScrollCallback runs
    // twice here when both are selected.
    if (vertical) {
        const engine::Vector2 now = scrollRect->NormalizedPosition();
        scrollRect->SetNormalizedPosition({now.x, engine::Mathf::Clamp01(goal.y + 0.001f)});
        if (onScrollCallback) {
            onScrollCallback();
        }
    }
    if (horizontal) {
        const engine::Vector2 now = scrollRect->NormalizedPosition();
        scrollRect->SetNormalizedPosition({engine::Mathf::Clamp01(goal.x + 0.001f), now.y});
        if (onScrollCallback) {
            onScrollCallback();
        }
    }
    scrollRect->OnValueChanged().Raise(scrollRect->NormalizedPosition());
    InvokeSafely(callback, true);
}

}  // namespace game::UI::Root::Screens::Shop
