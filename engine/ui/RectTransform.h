#pragma once

#include <array>
#include "engine/json/Fields.h"

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

// A UI object's box, placed in its parent's rect: the anchors are fractions of the parent rect, the
// pivot a fraction of this rect. AnchoredPosition is the pivot's offset from the anchor reference point
// (the anchors' box at the pivot's fraction); SizeDelta is the size beyond the anchors' box. OffsetMin
// and OffsetMax are the lower-left and upper-right corners relative to the anchors' corners.
// Setting any of these places the object (its local position x, y) and its rect children at once.
// Moving the object through Transform (local or world position, e.g. a tween) moves its anchored
// position with it, as if SetAnchoredPosition had been called, so later placements keep the move.
// What the setters do not place (fields read raw, a new parent, a new rect transform) is marked for
// the next canvas refresh, which places only the marked subtrees (PlaceMarked).
class RectTransform : public Transform {
public:
    ENGINE_COMPONENT(RectTransform)

    ENGINE_FIELDS(RectTransform);

    RectTransform() : Transform(RectTag{}) {}
    // `transform` as a rect transform, or nullptr.
    static RectTransform* Of(Transform* transform) noexcept {
        return transform != nullptr && transform->IsRect() ? static_cast<RectTransform*>(transform) : nullptr;
    }
    static const RectTransform* Of(const Transform* transform) noexcept {
        return transform != nullptr && transform->IsRect() ? static_cast<const RectTransform*>(transform)
                                                           : nullptr;
    }

    const Vector2& AnchorMin() const noexcept { return _anchorMin; }
    void SetAnchorMin(const Vector2& v);
    const Vector2& AnchorMax() const noexcept { return _anchorMax; }
    void SetAnchorMax(const Vector2& v);
    const Vector2& Pivot() const noexcept { return _pivot; }
    void SetPivot(const Vector2& v);
    Vector2 AnchoredPosition() const noexcept { return _anchoredPosition + MovedSincePlaced(); }
    void SetAnchoredPosition(const Vector2& v);
    const Vector2& SizeDelta() const noexcept { return _sizeDelta; }
    void SetSizeDelta(const Vector2& v);
    Vector2 OffsetMin() const;
    void SetOffsetMin(const Vector2& v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(const Vector2& v);
    // Sets the size along an axis keeping the anchors (SizeDelta adjusted), 0 = horizontal.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // This object's box in its own space (the pivot at the origin).
    engine::Rect GetRect() const;
    // Same, given the parent's box (saves walking up when many siblings are measured).
    engine::Rect GetRectIn(const engine::Rect& parentRect) const;
    // The box's corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // True when the screen point (pixels, bottom-left origin) is inside the box of a screen-space UI, as
    // last placed (setters and canvases place; re-parented objects are placed by the next canvas refresh).
    bool ContainsScreenPoint(const Vector2& screen) const;

    // Places this object from its parent's rect, then its rect children (the whole subtree).
    void Place();
    // Places the marked subtrees of this tree (the whole tree when this object is marked).
    void PlaceMarked();
    // Places the ancestors down to this object (so that its world pose is current).
    void PlaceChain();

protected:
    void ParentChanged() override { MarkForPlacing(); }

private:
    RectTransform* RectParent() const noexcept { return Of(Parent()); }
    // Marks this subtree for placing, and its rect ancestors as holding a marked subtree.
    void MarkForPlacing() noexcept;
    // Place() given the parent's box (a zero rect without a rect parent).
    void PlaceIn(const engine::Rect& parentRect, bool hasRectParent);
    void PlaceSelfIn(const engine::Rect& parentRect);
    void PlaceMarkedIn(const engine::Rect& parentRect, bool hasRectParent);
    // How far the local x, y moved since this object last placed itself (zero before that).
    Vector2 MovedSincePlaced() const noexcept;
    // Takes such a move into the anchored position.
    void AdoptMove() noexcept;
    void PlaceSelf();
    // The parent's box in the parent's space; a zero rect without a rect parent.
    engine::Rect ParentRect() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _anchoredPosition{0.0f, 0.0f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _placedLocal{0.0f, 0.0f};
    bool _placed = false;
    bool _marked = true;        // this subtree waits for placing
    bool _markedBelow = false;  // some subtree below does
};

}  // namespace engine::ui
