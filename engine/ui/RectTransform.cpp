/*
 * Turns anchors, pivot, anchored position and size delta into local x, y positions, handing each
 * parent's box down the tree so that it is worked out once per level. Each object remembers where
 * it last put itself; a later difference in the local position counts as a move made through
 * Transform and is taken into the anchored position before the next placement. Setters place at
 * once, while field visits and parent changes only set marks, which PlaceMarked() follows down to
 * the waiting subtrees.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"

namespace engine::ui {

void RectTransform::SetAnchorMin(const Vector2& v) {
    _anchorMin = v;
    Place();
}

void RectTransform::SetAnchorMax(const Vector2& v) {
    _anchorMax = v;
    Place();
}

void RectTransform::SetPivot(const Vector2& v) {
    _pivot = v;
    Place();
}

void RectTransform::SetAnchoredPosition(const Vector2& v) {
    // Clearing _placed discards a pending move, which PlaceSelfIn() would otherwise add on top of
    // v. The children need no placing, as this box's size and pivot stay the same.
    _placed = false;
    _anchoredPosition = v;
    PlaceSelf();
}

void RectTransform::SetSizeDelta(const Vector2& v) {
    _sizeDelta = v;
    Place();
}

Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2::one - _pivot);
}

// The offset setters change the anchored position themselves: a pending move is taken in first.
void RectTransform::SetOffsetMin(const Vector2& v) {
    AdoptMove();
    const Vector2 offset = v - OffsetMin();
    // Keeps the upper-right corner fixed. With pivot 0.5, size 100 and position 0, OffsetMin is
    // -50; setting -30 gives offset 20, size 80 and position 10, so OffsetMax is still 10 + 40 =
    // 50.
    _sizeDelta = _sizeDelta - offset;
    _anchoredPosition = _anchoredPosition + Vector2::Scale(offset, Vector2::one - _pivot);
    Place();
}

void RectTransform::SetOffsetMax(const Vector2& v) {
    AdoptMove();
    const Vector2 offset = v - OffsetMax();
    _sizeDelta = _sizeDelta + offset;
    // The mirror case: moving by the pivot's share of the growth keeps the lower-left corner
    // fixed.
    _anchoredPosition = _anchoredPosition + Vector2::Scale(offset, _pivot);
    Place();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const engine::Rect parent = ParentRect();
    if (axis == 0) {
        // With a parent 400 wide and anchors at 0.25 and 0.75, the anchors' box is 200, so a size
        // of 300 stores 100.
        _sizeDelta.x = size - parent.width * (_anchorMax.x - _anchorMin.x);
    } else {
        _sizeDelta.y = size - parent.height * (_anchorMax.y - _anchorMin.y);
    }
    Place();
}

engine::Rect RectTransform::ParentRect() const {
    if (const RectTransform* parent = RectParent()) {
        return parent->GetRect();
    }
    return engine::Rect();
}

// Recurses through ParentRect() up to the first object without a rect parent, whose size is then
// its size delta alone.
engine::Rect RectTransform::GetRect() const {
    return GetRectIn(ParentRect());
}

engine::Rect RectTransform::GetRectIn(const engine::Rect& parent) const {
    const Vector2 size(parent.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x,
                       parent.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y);
    return engine::Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
}

Vector2 RectTransform::MovedSincePlaced() const noexcept {
    if (!_placed) {
        return Vector2::zero;
    }
    return Vector2(LocalPosition().x, LocalPosition().y) - _placedLocal;
}

void RectTransform::AdoptMove() noexcept {
    // Must run before _placed is cleared: AnchoredPosition() adds the move only while it is set,
    // and clearing it afterwards keeps the move from counting twice.
    _anchoredPosition = AnchoredPosition();
    _placed = false;
}

void RectTransform::PlaceSelf() {
    if (RectParent() == nullptr) {
        return;  // a root box stays where its owner (a canvas) puts it
    }
    PlaceSelfIn(ParentRect());
}

void RectTransform::PlaceSelfIn(const engine::Rect& parent) {
    // Has to come before SetLocalPosition(), which overwrites the position the move is read from.
    AdoptMove();
    const Vector2 anchorLow(parent.x + parent.width * _anchorMin.x, parent.y + parent.height * _anchorMin.y);
    const Vector2 anchorHigh(parent.x + parent.width * _anchorMax.x, parent.y + parent.height * _anchorMax.y);
    // With a parent from -200 to 200, anchors at 0.25 and 0.75 give -100 and 100; pivot 0.5 puts
    // the reference at 0, so an anchored x of 30 becomes local x 30.
    const Vector2 reference = anchorLow + Vector2::Scale(anchorHigh - anchorLow, _pivot);
    const Vector2 p = reference + _anchoredPosition;
    SetLocalPosition(Vector3(p.x, p.y, LocalPosition().z));
    _placedLocal = p;
    _placed = true;
}

void RectTransform::Place() {
    const RectTransform* parent = RectParent();
    PlaceIn(parent != nullptr ? parent->GetRect() : engine::Rect(), parent != nullptr);
}

void RectTransform::PlaceIn(const engine::Rect& parentRect, bool hasRectParent) {
    if (hasRectParent)
        PlaceSelfIn(parentRect);
    _marked = false;
    _markedBelow = false;
    const engine::Rect own = GetRectIn(parentRect);
    // A child without a rect transform is skipped together with all that hangs below it.
    for (Transform* child : Children()) {
        if (RectTransform* rect = Of(child)) {
            rect->PlaceIn(own, true);
        }
    }
}

void RectTransform::PlaceMarked() {
    if (!_marked && !_markedBelow)
        return;
    const RectTransform* parent = RectParent();
    PlaceMarkedIn(parent != nullptr ? parent->GetRect() : engine::Rect(), parent != nullptr);
}

void RectTransform::PlaceMarkedIn(const engine::Rect& parentRect, bool hasRectParent) {
    // A marked object places its whole subtree, so marks further down need no separate visit.
    if (_marked) {
        PlaceIn(parentRect, hasRectParent);
        return;
    }
    if (!_markedBelow)
        return;
    _markedBelow = false;
    const engine::Rect own = GetRectIn(parentRect);
    for (Transform* child : Children()) {
        if (RectTransform* rect = Of(child)) {
            rect->PlaceMarkedIn(own, true);
        }
    }
}

void RectTransform::MarkForPlacing() noexcept {
    _marked = true;
    // May stop at the first flagged ancestor because a flag implies flags on the rect ancestors
    // above it. Code that clears _markedBelow has to keep that true.
    for (RectTransform* above = RectParent(); above != nullptr && !above->_markedBelow;
         above = above->RectParent()) {
        above->_markedBelow = true;
    }
}

void RectTransform::PlaceChain() {
    std::vector<RectTransform*> chain;
    // Ancestors without a rect transform are passed over, not treated as the end, since rect
    // ancestors above them still affect the world pose.
    for (Transform* t = this; t != nullptr; t = t->Parent()) {
        if (RectTransform* rect = Of(t))
            chain.push_back(rect);
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->PlaceSelf();
    }
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // A const query that can still move objects: the matrix below is current only once the
    // ancestors are placed.
    const_cast<RectTransform*>(this)->PlaceChain();
    const engine::Rect r = GetRect();
    const Matrix4x4 m = LocalToWorldMatrix();
    return {m.MultiplyPoint3x4({r.XMin(), r.YMin(), 0}), m.MultiplyPoint3x4({r.XMin(), r.YMax(), 0}),
            m.MultiplyPoint3x4({r.XMax(), r.YMax(), 0}), m.MultiplyPoint3x4({r.XMax(), r.YMin(), 0})};
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) const {
    const Vector3 local = InverseTransformPoint(Vector3(screen.x, screen.y, 0));
    return GetRect().Contains(Vector2(local.x, local.y));
}

void RectTransform::OwnFields(engine::FieldVisitor& visitor) {
    // Lets a visitor that reads see the moved position, and keeps an old move from being added to
    // values that a visitor writes.
    AdoptMove();
    MarkForPlacing();
    // Raw values: the canvas places the tree on its next refresh.
    visitor(ENGINE_FIELD(_anchorMin));
    visitor(ENGINE_FIELD(_anchorMax));
    visitor(ENGINE_FIELD(_pivot));
    visitor(ENGINE_FIELD(_anchoredPosition));
    visitor(ENGINE_FIELD(_sizeDelta));
}

}  // namespace engine::ui

ENGINE_REGISTER_COMPONENT(engine::ui::RectTransform);
