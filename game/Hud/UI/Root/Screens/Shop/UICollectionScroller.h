#pragma once

#include <functional>

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Ref.h"
#include "engine/json/EnumNames.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game::UI::Root::Screens::Shop {

// Scroll arithmetic: how far a scroll view's normalised position must move to bring a reference point
// of an element to a reference point of the view, and immediate or eased scrolls doing it. The content
// must be larger than the view along a scrolled axis.
class UICollectionScroller {
public:
    static constexpr float SCROLL_EPSILON = 10.0f;

    // A reference point of a rectangle.
    enum class Bound { Center = 0, Left = 1, Right = 2, Up = 3, Bottom = 4 };
    // Bits: Horizontal | Vertical names both axes.
    enum class Axis { Horizontal = 1, Vertical = 2 };

    friend constexpr Axis operator|(Axis a, Axis b) {
        return static_cast<Axis>(static_cast<int>(a) | static_cast<int>(b));
    }
    static constexpr bool Has(Axis value, Axis bit) {
        return (static_cast<int>(value) & static_cast<int>(bit)) != 0;
    }

    // The box of `source`'s corners in `target`'s local space; the zero box without a source.
    static engine::Bounds TransformBoundsTo(const engine::ui::RectTransform* source,
                                            const engine::Transform& target);
    // `distance` in view units as a change of the normalised position along `axis`.
    static float NormalizeScrollDistance(const engine::ui::ScrollRect& scrollRect, Axis axis, float distance);
    // View point minus element point, in view units; std::out_of_range ("targetBound") for a bound
    // outside the enumeration.
    static engine::Vector2 GetOffset(const engine::ui::ScrollRect& scrollRect,
                                     const engine::ui::RectTransform& target, Bound targetBound,
                                     Bound scrollRectBound);
    // Moves the normalised position by the offset along the named axes, clamped to [0, 1], then raises
    // the scroll view's value-changed event once.
    static void SetScrollPosition(engine::ui::ScrollRect& scrollRect, Axis axis,
                                  const engine::Vector2& offset);
    static void ScrollTo(engine::ui::ScrollRect& scrollRect, const engine::ui::RectTransform& target,
                         Axis axis, Bound targetBound, Bound rectBound);
    // An eased scroll, one step per frame over `timeInSeconds` (quintic smoother-step); `callback` gets
    // false at the start and true once the element is there; `onScrollCallback` follows every step.
    // Scrolls shorter than SCROLL_EPSILON are skipped when `checkScrollEpsilon`. Cancelling `token`
    // stops it where it is.
    static engine::Task<void> ScrollSmoothlyTo(engine::Ref<engine::ui::ScrollRect> scrollRect,
                                               engine::Ref<engine::ui::RectTransform> target, Axis axis,
                                               Bound targetBound, Bound scrollRectBound, float timeInSeconds,
                                               bool checkScrollEpsilon, std::function<void(bool)> callback,
                                               std::function<void()> onScrollCallback,
                                               engine::CancellationToken token = {});
    static float Interpolate(float a) { return a * a * a * ((a * 6.0f - 15.0f) * a + 10.0f); }

    // Sets the normalised position and raises the value-changed event exactly once, also when the
    // content did not move.
    static void SetNormalizedPositionAndNotify(engine::ui::ScrollRect& scrollRect,
                                               const engine::Vector2& position);
};

ENGINE_ENUM_NAMES(UICollectionScroller::Bound, Center, Left, Right, Up, Bottom);
ENGINE_ENUM_NAMES(UICollectionScroller::Axis, Horizontal, Vertical);

}  // namespace game::UI::Root::Screens::Shop
