#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Transform;

// Makes tweens, started on the current TweenManager. Transform tweens have the transform as target
// (Kill(&transform)) and die quietly with it. Every tween starts from the value its target has when it
// starts (after its delay), eases with DefaultEase() unless SetEase says otherwise, and runs in scaled
// time unless SetUpdate(true).
//
//     co_await Tweens::Move(GetTransform(), target, 0.4f).SetEase(Ease::InOutCubic).WithCancellation(token);
class Tweens {
public:
    // The ease of new tweens (OutQuad unless changed; one project-wide value).
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);

    // A value through a getter and a setter: float, int (rounded), Color, Vector2, Vector3 (linear) or
    // Quaternion (the shortest way). The type is the getter's.
    template <class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const std::invoke_result_t<Getter&>& endValue,
                    float duration) {
        using V = std::decay_t<std::invoke_result_t<Getter&>>;
        static_assert(std::is_same_v<V, float> || std::is_same_v<V, int> || std::is_same_v<V, Color> ||
                          std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3> ||
                          std::is_same_v<V, Quaternion>,
                      "Tweens::To takes float, int, Color, Vector2, Vector3 or Quaternion values");
        return ToValue(std::function<V()>(std::move(getter)),
                       std::function<void(const V&)>(std::move(setter)), endValue, duration);
    }
    // Only the alpha of a colour (images, materials).
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter,
                         float endAlpha, float duration);

    // World position; `snapping` rounds to whole units.
    static Tween Move(Transform& transform, const Vector3& endValue, float duration, bool snapping = false);
    static Tween MoveX(Transform& transform, float endValue, float duration, bool snapping = false);
    static Tween MoveY(Transform& transform, float endValue, float duration, bool snapping = false);
    static Tween MoveZ(Transform& transform, float endValue, float duration, bool snapping = false);
    static Tween LocalMove(Transform& transform, const Vector3& endValue, float duration,
                           bool snapping = false);
    static Tween LocalMoveX(Transform& transform, float endValue, float duration, bool snapping = false);
    static Tween LocalMoveY(Transform& transform, float endValue, float duration, bool snapping = false);
    static Tween LocalMoveZ(Transform& transform, float endValue, float duration, bool snapping = false);
    // Moves to `endValue` (world) in `numJumps` arcs rising `jumpPower` above the straight way.
    static Tween Jump(Transform& transform, const Vector3& endValue, float jumpPower, int numJumps,
                      float duration, bool snapping = false);
    // From the current world position through `points`, at constant speed (`resolution` samples per
    // segment). For CubicBezier, `points` is groups of (waypoint, control 1, control 2): each group is the
    // curve from the previous waypoint (first: the current position) to `waypoint`, control 1 shaping its
    // start and control 2 its end. SetLookAt turns the object along the path (PathMode::Full3D).
    static Tween Path(Transform& transform, std::vector<Vector3> points, float duration,
                      PathType type = PathType::CatmullRom, PathMode mode = PathMode::Full3D,
                      int resolution = 10);

    // World (Rotate) or local (LocalRotate) rotation to Euler angles (degrees), see RotateMode.
    static Tween Rotate(Transform& transform, const Vector3& endValue, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform& transform, const Vector3& endValue, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Turns (the shortest way) to look at a world point taken when the tween starts; world up stays up.
    static Tween LookAt(Transform& transform, const Vector3& worldPoint, float duration);

    // Local scale.
    static Tween Scale(Transform& transform, const Vector3& endValue, float duration);
    static Tween Scale(Transform& transform, float endValue, float duration);
    static Tween ScaleX(Transform& transform, float endValue, float duration);
    static Tween ScaleY(Transform& transform, float endValue, float duration);
    static Tween ScaleZ(Transform& transform, float endValue, float duration);
    // Local scale swings by `punch` around its start value and comes back to it: `vibrato` swings of
    // falling size, the backward ones scaled by `elasticity` (0..1).
    static Tween PunchScale(Transform& transform, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);

    // Local position (or local rotation, in degrees) shaken by random offsets up to `strength`,
    // `vibrato` shakes per second, each turning up to `randomness` degrees from the way back; with
    // `fadeOut` they die down. Ends at the start value. Random offsets come from engine::Random.
    static Tween ShakePosition(Transform& transform, float duration, const Vector3& strength,
                               int vibrato = 10, float randomness = 90, bool snapping = false,
                               bool fadeOut = true, ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    static Tween ShakePosition(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                               float randomness = 90, bool snapping = false, bool fadeOut = true,
                               ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    // The offsets of ShakePosition handed to `apply` (zero at both ends) instead of moving a transform;
    // a caller that composes the shake with other moves adds them itself.
    static Tween ShakeOffset(std::function<void(const Vector3&)> apply, float duration, float strength = 1,
                             int vibrato = 10, float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& transform, float duration, const Vector3& strength,
                               int vibrato = 10, float randomness = 90, bool fadeOut = true,
                               ShakeRandomnessMode mode = ShakeRandomnessMode::Full);
    static Tween ShakeRotation(Transform& transform, float duration, float strength = 90, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true,
                               ShakeRandomnessMode mode = ShakeRandomnessMode::Full);

    // Calls `callback` after `delay` seconds, in unscaled time when `ignoreTimeScale`.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale);
    // An empty sequence (see Sequence.h).
    static engine::Sequence Sequence();

    // Kills every tween whose target is `target` (also inside sequences), with or without completing;
    // returns how many.
    static int Kill(const void* target, bool complete = false);

private:
    static Tween ToValue(std::function<float()> getter, std::function<void(const float&)> setter,
                         float endValue, float duration);
    static Tween ToValue(std::function<int()> getter, std::function<void(const int&)> setter, int endValue,
                         float duration);
    static Tween ToValue(std::function<Color()> getter, std::function<void(const Color&)> setter,
                         const Color& endValue, float duration);
    static Tween ToValue(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter,
                         const Vector2& endValue, float duration);
    static Tween ToValue(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
                         const Vector3& endValue, float duration);
    static Tween ToValue(std::function<Quaternion()> getter, std::function<void(const Quaternion&)> setter,
                         const Quaternion& endValue, float duration);
};

}  // namespace engine
