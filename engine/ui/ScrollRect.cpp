/*
 * Moves a content box behind a view box by changing the content's anchored position. Both boxes
 * are measured in the view's space, and CalculateOffset() tells how far a proposed move would
 * leave a gap at an edge. Dragging, springing back, gliding and setting a normalized position all
 * end in SetContentPosition(), which applies the axis locks and raises the change event. Drag
 * handlers set the position while a drag lasts; Step() samples the velocity meanwhile and uses it
 * once the drag has ended.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// Resistance of elastic content pulled `overStretching` past an edge of a view `viewSize` long.
float RubberDelta(float overStretching, float viewSize) {
    // A view without length would lead to a division by zero below.
    if (viewSize <= 0)
        return 0;
    // Grows ever more slowly and stays below viewSize: in a view of 100, a pull of 100 gives about
    // 35.5 and a pull of 1000 about 84.6. The sign follows the pull.
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

float Axis(const Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
// The writable overload lets the per-axis loops assign to a component; an index other than 0 means
// y.
float& Axis(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

}  // namespace

void ScrollRect::SetContent(RectTransform* content) {
    _content = content;
}

void ScrollRect::SetViewport(RectTransform* viewport) {
    _viewport = viewport;
}

RectTransform& ScrollRect::ViewRect() const {
    if (RectTransform* v = _viewport.Get())
        return *v;
    // Without a viewport the object itself must have a rect transform, because a failed cast to a
    // reference throws std::bad_cast.
    return dynamic_cast<RectTransform&>(GetTransform());
}

Bounds ScrollRect::ViewBounds() const {
    const Rect r = ViewRect().GetRect();
    Bounds b;
    b.SetMinMax(Vector3(r.XMin(), r.YMin(), 0), Vector3(r.XMax(), r.YMax(), 0));
    return b;
}

Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = _content.Get();
    if (content == nullptr)
        return Bounds();
    const RectTransform& view = ViewRect();
    // Also places the content and its rect ancestors, so the measurement includes moves that were
    // not placed yet.
    const auto corners = content->GetWorldCorners();
    Vector3 min = Vector3::positiveInfinity;
    Vector3 max = Vector3::negativeInfinity;
    // All four corners are compared, since content rotated or flipped against the view may have
    // any of them as its lowest or highest.
    for (const Vector3& c : corners) {
        const Vector3 p = view.InverseTransformPoint(c);
        min = Vector3::Min(min, p);
        max = Vector3::Max(max, p);
    }
    min.z = max.z = 0;
    Bounds b;
    b.SetMinMax(min, max);
    // Content smaller than the view is held at its pivot's place inside the view.
    const Vector3 viewSize = ViewBounds().Size();
    const Vector2 pivot = content->Pivot();
    Vector3 size = b.Size();
    Vector3 center = b.center;
    for (int axis = 0; axis < 2; ++axis) {
        const float vs = axis == 0 ? viewSize.x : viewSize.y;
        float& s = axis == 0 ? size.x : size.y;
        float& c = axis == 0 ? center.x : center.y;
        if (s < vs) {
            const float diff = vs - s;
            c += diff * (Axis(pivot, axis) - 0.5f);
            s = vs;
        }
    }
    return Bounds(center, size);
}

// delta is a move not yet made, counted from the content's current position; zero asks about the
// present state. Locked axes and unrestricted movement report no offset.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const {
    Vector2 offset;
    if (_movementType == ScrollMovementType::Unrestricted || _content.Get() == nullptr)
        return offset;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vector3 min = content.Min();
    Vector3 max = content.Max();
    const bool axes[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!axes[axis])
            continue;
        const float d = Axis(delta, axis);
        const float lo = (axis == 0 ? min.x : min.y) + d;
        const float hi = (axis == 0 ? max.x : max.y) + d;
        const float viewLo = axis == 0 ? view.Min().x : view.Min().y;
        const float viewHi = axis == 0 ? view.Max().x : view.Max().y;
        // With a view from 0 to 100, content starting at 10 gives -10, and content ending at 80
        // gives 20. Content that covers the view on both sides gives 0.
        if (lo > viewLo) {
            Axis(offset, axis) = viewLo - lo;
        } else if (hi < viewHi) {
            Axis(offset, axis) = viewHi - hi;
        }
    }
    return offset;
}

Vector2 ScrollRect::NormalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis) {
        const float contentSize = axis == 0 ? content.Size().x : content.Size().y;
        const float viewSize = axis == 0 ? view.Size().x : view.Size().y;
        const float contentMin = axis == 0 ? content.Min().x : content.Min().y;
        const float viewMin = axis == 0 ? view.Min().x : view.Min().y;
        // The tolerance keeps a hidden length of nearly zero out of the division below.
        if (contentSize <= viewSize + 1e-4f) {
            Axis(result, axis) = viewMin > contentMin ? 1.0f : 0.0f;
            continue;
        }
        Axis(result, axis) = (viewMin - contentMin) / (contentSize - viewSize);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
    RectTransform* content = _content.Get();
    if (content == nullptr)
        return;
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    Vector2 anchored = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = (axis == 0 ? bounds.Size().x - view.Size().x : bounds.Size().y - view.Size().y);
        const float contentMin = axis == 0 ? bounds.Min().x : bounds.Min().y;
        const float viewMin = axis == 0 ? view.Min().x : view.Min().y;
        // The inverse of NormalizedPosition(): with the view starting at 0 and 200 units hidden,
        // 0.25 wants the content to start at -50, and (0 + 50) / 200 gives 0.25 again.
        const float wantedMin = viewMin - Axis(position, axis) * hidden;
        Axis(anchored, axis) += wantedMin - contentMin;
    }
    SetContentPosition(anchored);
}

void ScrollRect::SetContentPosition(Vector2 position) {
    RectTransform* content = _content.Get();
    if (content == nullptr)
        return;
    // A locked axis keeps its current value whatever the caller asks for, so callers need not
    // check the locks themselves.
    if (!_horizontal)
        position.x = content->AnchoredPosition().x;
    if (!_vertical)
        position.y = content->AnchoredPosition().y;
    // Listeners hear of real changes only, and the value is worked out after the move so that it
    // describes the new place.
    if (position != content->AnchoredPosition()) {
        content->SetAnchoredPosition(position);
        _onValueChanged.Raise(NormalizedPosition());
    }
}

Vector2 ScrollRect::ScreenToView(const Vector2& screen) const {
    const Vector3 p = ViewRect().InverseTransformPoint(Vector3(screen.x, screen.y, 0));
    return Vector2(p.x, p.y);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {
    // Stops content that is still gliding before a drag has begun.
    _velocity = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || _content.Get() == nullptr)
        return;
    // Starts from the press position, so the distance covered before the drag was recognised
    // counts too.
    _pointerStart = ScreenToView(eventData.PressPosition);
    _contentStart = _content->AnchoredPosition();
    // Keeps the first velocity sample of the drag from including earlier movement.
    _previousPosition = _contentStart;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!_dragging || !IsActiveAndEnabled() || _content.Get() == nullptr)
        return;
    const Vector2 pointer = ScreenToView(eventData.Position);
    // Worked out from the drag's start instead of the last event, so the resistance applied in one
    // event does not build up in the next.
    Vector2 position = _contentStart + (pointer - _pointerStart);
    // Pulled past an edge: the further, the harder.
    const Vector2 offset = CalculateOffset(position - _content->AnchoredPosition());
    // Brings the content back to the edge, which is where clamped content stays. Elastic content
    // then gets part of the pull back: pulled 100 past the low edge of a view of 100, offset is
    // -100 and the content ends about 35.5 past the edge.
    position = position + offset;
    if (_movementType == ScrollMovementType::Elastic) {
        const Vector3 viewSize = ViewBounds().Size();
        if (offset.x != 0)
            position.x -= RubberDelta(offset.x, viewSize.x);
        if (offset.y != 0)
            position.y -= RubberDelta(offset.y, viewSize.y);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*eventData*/) {
    // The velocity is kept, so Step() can carry the content on from here.
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    Step(Time::UnscaledDeltaTime());
}

void ScrollRect::Step(float deltaTime) {
    RectTransform* content = _content.Get();
    // A zero time step would divide by zero in the velocity sample.
    if (content == nullptr || deltaTime <= 0)
        return;
    const Vector2 offset = CalculateOffset(Vector2::zero);
    if (!_dragging && (offset != Vector2::zero || _velocity != Vector2::zero)) {
        Vector2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(_velocity, axis);
            // Past an edge the spring replaces inertia on that axis. SmoothDamp reads and updates
            // v, so the release speed flows into the spring and carries over between steps.
            if (_movementType == ScrollMovementType::Elastic && Axis(offset, axis) != 0) {
                const float current = Axis(position, axis);
                Axis(position, axis) =
                    Mathf::SmoothDamp(current, current + Axis(offset, axis), v, _elasticity,
                                      std::numeric_limits<float>::infinity(), deltaTime);
                if (std::fabs(v) < 1)
                    v = 0;
            } else if (_inertia) {
                // Raising the rate to the elapsed time makes the slowing independent of the frame
                // rate: at 0.135, a speed of 1000 is 135 after one second. Speeds below 1 become
                // 0, so the glide comes to an end.
                v *= std::pow(_decelerationRate, deltaTime);
                if (std::fabs(v) < 1)
                    v = 0;
                Axis(position, axis) += v * deltaTime;
            } else {
                v = 0;
            }
        }
        if (_movementType == ScrollMovementType::Clamped) {
            // Corrects the proposed position before it is applied, so clamped content is not shown
            // past an edge.
            position = position + CalculateOffset(position - content->AnchoredPosition());
        }
        SetContentPosition(position);
    }
    if (_dragging && _inertia) {
        const Vector2 moved = (content->AnchoredPosition() - _previousPosition) * (1.0f / deltaTime);
        // Blends towards the latest speed to smooth out uneven pointer movement; a step of 0.02 s
        // uses a weight of 0.2.
        _velocity = Vector2::Lerp(_velocity, moved, deltaTime * 10);
    }
    // Has to follow the sample above, which measures the distance from the previous step.
    _previousPosition = content->AnchoredPosition();
}

void ScrollRect::OwnFields(engine::FieldVisitor& visitor) {
    // Drag state and velocity are not visited, so they do not travel with the settings.
    visitor(ENGINE_FIELD(_content));
    visitor(ENGINE_FIELD(_viewport));
    visitor(ENGINE_FIELD(_horizontal));
    visitor(ENGINE_FIELD(_vertical));
    visitor(ENGINE_FIELD(_movementType));
    visitor(ENGINE_FIELD(_elasticity));
    visitor(ENGINE_FIELD(_inertia));
    visitor(ENGINE_FIELD(_decelerationRate));
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::ScrollRect);
