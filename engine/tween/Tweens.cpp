/*
 * Builds tween cores, fills in their callbacks and registers them with the current TweenManager,
 * returning a handle that shares the core. Nothing is read from a transform when a tween is made:
 * getters run later, in the core's Startup, so the start value is the one found then. Transform
 * tweens pass through StartOn, which sets a target and a link because their callbacks hold the
 * transform by reference. Tweens made from plain callbacks pass through Start and get neither
 * here. The Sequence methods at the end forward to the SequenceCore behind the handle.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Transform.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweeners.h"

namespace engine {

using namespace tween_detail;

namespace {

// Copied into a core when Make builds it, so a later change leaves existing tweens as they are.
Ease g_defaultEase = Ease::OutQuad;

// Returns the concrete core type, so a factory can still set that type's own fields before Start
// takes it as a plain TweenCore. Fields not set by the factory keep the defaults of their class.
template <class Core>
std::shared_ptr<Core> Make(float duration) {
    auto core = std::make_shared<Core>();
    core->duration = duration;
    core->ease = g_defaultEase;
    return core;
}

Tween Start(std::shared_ptr<TweenCore> core) {
    // Add comes before the move: the other way round it would be given an empty pointer. The
    // handle shares the same core, so settings chained on the returned Tween still reach it.
    TweenManager::Current().Add(core);
    return Tween(std::move(core));
}

// The target is the transform's address, the same pointer a caller passes to Tweens::Kill. Both
// target and link are in place before the manager receives the core. A new factory whose callbacks
// capture a transform by reference belongs here, not in Start.
Tween StartOn(std::shared_ptr<TweenCore> core, Transform& transform) {
    core->target = &transform;
    core->SetLink(transform);
    return Start(std::move(core));
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
float Round(float v) {
    return std::round(v);
}
Vector3 Round(const Vector3& v) {
    return Vector3(std::round(v.x), std::round(v.y), std::round(v.z));
}

template <class V>
Tween StartValue(std::function<V()> getter, std::function<void(const V&)> setter, const V& endValue,
                 float duration) {
    // Calling an empty std::function throws std::bad_function_call. Checking here reports the
    // mistake to the caller that made it, before anything is registered, and not later from inside
    // an update.
    if (!getter || !setter)
        throw std::invalid_argument("Tweens::To needs a getter and a setter");
    auto core = Make<ValueTweener<V>>(duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->endValue = endValue;
    return Start(std::move(core));
}

// One axis (0 = x) of a position.
Tween MoveAxis(Transform& t, int axis, float endValue, float duration, bool snapping, bool local) {
    auto core = Make<ValueTweener<float>>(duration);
    core->getter = [&t, axis, local] { return (local ? t.LocalPosition() : t.Position())[axis]; };
    // Reads the whole position again on each call and replaces one component. MoveX and MoveY can
    // therefore run on one transform together; a position remembered from the start would undo the
    // other tween's progress.
    core->setter = [&t, axis, local](const float& v) {
        Vector3 p = local ? t.LocalPosition() : t.Position();
        p[axis] = v;
        if (local) {
            t.SetLocalPosition(p);
        } else {
            t.SetPosition(p);
        }
    };
    core->endValue = endValue;
    // Rounds only the value shown, while the interpolation goes on unrounded: going from 0 to 3,
    // progress 0.4 gives 1.2 and shows 1, and progress 0.6 gives 1.8 and shows 2. No rounding
    // error builds up.
    if (snapping)
        core->snap = [](const float& v) { return Round(v); };
    return StartOn(std::move(core), t);
}

// Writes all three components each time, unlike MoveAxis, so it overwrites what a single-axis
// tween on the same transform has set in the same space.
Tween MovePosition(Transform& t, const Vector3& endValue, float duration, bool snapping, bool local) {
    auto core = Make<ValueTweener<Vector3>>(duration);
    if (local) {
        core->getter = [&t] { return t.LocalPosition(); };
        core->setter = [&t](const Vector3& v) { t.SetLocalPosition(v); };
    } else {
        core->getter = [&t] { return t.Position(); };
        core->setter = [&t](const Vector3& v) { t.SetPosition(v); };
    }
    core->endValue = endValue;
    if (snapping)
        core->snap = [](const Vector3& v) { return Round(v); };
    return StartOn(std::move(core), t);
}

Tween RotateTo(Transform& t, const Vector3& endValue, float duration, RotateMode mode, bool local) {
    auto core = Make<RotationTweener>(duration);
    // Getter and setter must use the same space, because the tweener builds its results from the
    // rotation the getter returned.
    if (local) {
        core->getter = [&t] { return t.LocalRotation(); };
        core->setter = [&t](const Quaternion& q) { t.SetLocalRotation(q); };
    } else {
        core->getter = [&t] { return t.Rotation(); };
        core->setter = [&t](const Quaternion& q) { t.SetRotation(q); };
    }
    core->mode = mode;
    // Kept as angles, since a quaternion can't tell 360 degrees from none and the modes that turn
    // further than that need the difference.
    core->endEuler = endValue;
    return StartOn(std::move(core), t);
}

Tween ScaleAxis(Transform& t, int axis, float endValue, float duration) {
    auto core = Make<ValueTweener<float>>(duration);
    core->getter = [&t, axis] { return t.LocalScale()[axis]; };
    // Keeps the other two axes as they are at that moment, so ScaleX, ScaleY and ScaleZ can
    // overlap.
    core->setter = [&t, axis](const float& v) {
        Vector3 s = t.LocalScale();
        s[axis] = v;
        t.SetLocalScale(s);
    };
    core->endValue = endValue;
    return StartOn(std::move(core), t);
}

}  // namespace

Ease Tweens::DefaultEase() {
    return g_defaultEase;
}

void Tweens::SetDefaultEase(Ease ease) {
    g_defaultEase = ease;
}

Tween Tweens::ToValue(std::function<float()> g, std::function<void(const float&)> s, float e, float d) {
    return StartValue<float>(std::move(g), std::move(s), e, d);
}
// ValueTraits<int> interpolates in float and rounds on the way out: halfway from 0 to 5 is 2.5,
// which is set as 3.
Tween Tweens::ToValue(std::function<int()> g, std::function<void(const int&)> s, int e, float d) {
    return StartValue<int>(std::move(g), std::move(s), e, d);
}
Tween Tweens::ToValue(std::function<Color()> g, std::function<void(const Color&)> s, const Color& e,
                      float d) {
    return StartValue<Color>(std::move(g), std::move(s), e, d);
}
Tween Tweens::ToValue(std::function<Vector2()> g, std::function<void(const Vector2&)> s, const Vector2& e,
                      float d) {
    return StartValue<Vector2>(std::move(g), std::move(s), e, d);
}
Tween Tweens::ToValue(std::function<Vector3()> g, std::function<void(const Vector3&)> s, const Vector3& e,
                      float d) {
    return StartValue<Vector3>(std::move(g), std::move(s), e, d);
}
// Can't use StartValue, which adds and scales differences; rotations need the slerp of
// RotationTweener. The mode stays at its default, Fast, the one that reads endRotation.
Tween Tweens::ToValue(std::function<Quaternion()> g, std::function<void(const Quaternion&)> s,
                      const Quaternion& e, float d) {
    if (!g || !s)
        throw std::invalid_argument("Tweens::To needs a getter and a setter");
    auto core = Make<RotationTweener>(d);
    core->getter = std::move(g);
    core->setter = std::move(s);
    core->endRotation = e;
    return Start(std::move(core));
}

Tween Tweens::ToAlpha(std::function<Color()> getter, std::function<void(const Color&)> setter, float endAlpha,
                      float duration) {
    if (!getter || !setter)
        throw std::invalid_argument("Tweens::ToAlpha needs a getter and a setter");
    auto core = Make<ValueTweener<float>>(duration);
    // The getter is copied into both callbacks, as the setter needs it too.
    core->getter = [getter] { return getter().a; };
    // Fetches the current colour each time and changes only its alpha, so red, green and blue may
    // be changed by other code while the fade runs.
    core->setter = [getter, setter](const float& a) {
        Color c = getter();
        c.a = a;
        setter(c);
    };
    core->endValue = endAlpha;
    return Start(std::move(core));
}

// In these wrappers the last argument chooses the space, false for world and true for local; the
// axis number is 0, 1 or 2 for x, y or z.
Tween Tweens::Move(Transform& t, const Vector3& v, float d, bool snap) {
    return MovePosition(t, v, d, snap, false);
}
Tween Tweens::MoveX(Transform& t, float v, float d, bool snap) {
    return MoveAxis(t, 0, v, d, snap, false);
}
Tween Tweens::MoveY(Transform& t, float v, float d, bool snap) {
    return MoveAxis(t, 1, v, d, snap, false);
}
Tween Tweens::MoveZ(Transform& t, float v, float d, bool snap) {
    return MoveAxis(t, 2, v, d, snap, false);
}
Tween Tweens::LocalMove(Transform& t, const Vector3& v, float d, bool snap) {
    return MovePosition(t, v, d, snap, true);
}
Tween Tweens::LocalMoveX(Transform& t, float v, float d, bool snap) {
    return MoveAxis(t, 0, v, d, snap, true);
}
Tween Tweens::LocalMoveY(Transform& t, float v, float d, bool snap) {
    return MoveAxis(t, 1, v, d, snap, true);
}
Tween Tweens::LocalMoveZ(Transform& t, float v, float d, bool snap) {
    return MoveAxis(t, 2, v, d, snap, true);
}

Tween Tweens::Jump(Transform& t, const Vector3& endValue, float jumpPower, int numJumps, float duration,
                   bool snapping) {
    auto core = Make<JumpTweener>(duration);
    core->getter = [&t] { return t.Position(); };
    core->setter = [&t](const Vector3& v) { t.SetPosition(v); };
    core->endValue = endValue;
    core->power = jumpPower;
    // JumpTweener counts anything below 1 as one jump.
    core->jumps = numJumps;
    // A flag, not a `snap` function as in MovePosition: JumpTweener rounds after adding the arc,
    // so the height moves in whole units too.
    core->snapping = snapping;
    return StartOn(std::move(core), t);
}

Tween Tweens::Path(Transform& t, std::vector<Vector3> points, float duration, PathType type, PathMode,
                   int resolution) {
    // PathTweener puts the current position in front of these, so one point is enough for a path.
    // Both checks throw before a core exists, so a bad call registers nothing.
    if (points.empty())
        throw std::invalid_argument("Tweens::Path needs at least one point");
    // Each group of three is one curve: 6 points make two curves, while 4 would leave a waypoint
    // without its controls.
    if (type == PathType::CubicBezier && points.size() % 3 != 0) {
        throw std::invalid_argument(
            "a Bezier path takes its points in groups of (waypoint, control 1, control 2)");
    }
    auto core = Make<PathTweener>(duration);
    core->getter = [&t] { return t.Position(); };
    core->setter = [&t](const Vector3& v) { t.SetPosition(v); };
    // Always supplied, but PathTweener calls it only once SetLookAt has given a look-ahead; until
    // then the path leaves the rotation alone.
    core->rotationSetter = [&t](const Quaternion& q) { t.SetRotation(q); };
    core->points = std::move(points);
    core->type = type;
    core->resolution = resolution;
    return StartOn(std::move(core), t);
}

// The core's type is known only at run time, hence the checked cast: tweens of other kinds throw.
// `lookAhead` is a share of the path's progress, not a distance or time: at progress 0.5, a value
// of 0.1 looks at the point for 0.6. Render reads it each time, so it also takes effect on a tween
// already running.
Tween& Tween::SetLookAt(float lookAhead) {
    auto* path = dynamic_cast<PathTweener*>(&Core());
    if (!path)
        throw std::logic_error("SetLookAt is for path tweens");
    path->lookAhead = lookAhead;
    return *this;
}

Tween Tweens::Rotate(Transform& t, const Vector3& v, float d, RotateMode mode) {
    return RotateTo(t, v, d, mode, false);
}
Tween Tweens::LocalRotate(Transform& t, const Vector3& v, float d, RotateMode mode) {
    return RotateTo(t, v, d, mode, true);
}

Tween Tweens::LookAt(Transform& t, const Vector3& worldPoint, float duration) {
    auto core = Make<RotationTweener>(duration);
    core->getter = [&t] { return t.Rotation(); };
    core->setter = [&t](const Quaternion& q) { t.SetRotation(q); };
    // Called from Startup, so the direction is measured from where the transform is then, not
    // where it was when the tween was made. The target rotation is then fixed, even if the
    // transform moves during the turn.
    core->endAtStart = [&t, worldPoint] {
        const Vector3 direction = worldPoint - t.Position();
        // Closer than about 0.00001 units there is no usable direction, so the current rotation
        // becomes the target and the tween turns nothing.
        return direction.SqrMagnitude() > 1e-10f ? Quaternion::LookRotation(direction, Vector3::up)
                                                 : t.Rotation();
    };
    return StartOn(std::move(core), t);
}

Tween Tweens::Scale(Transform& t, const Vector3& endValue, float duration) {
    auto core = Make<ValueTweener<Vector3>>(duration);
    core->getter = [&t] { return t.LocalScale(); };
    core->setter = [&t](const Vector3& v) { t.SetLocalScale(v); };
    core->endValue = endValue;
    return StartOn(std::move(core), t);
}
Tween Tweens::Scale(Transform& t, float v, float d) {
    // Only the end is uniform; each axis starts from its own scale. From (1, 2, 3) to 2, halfway
    // is (1.5, 2, 2.5).
    return Scale(t, Vector3(v, v, v), d);
}
Tween Tweens::ScaleX(Transform& t, float v, float d) {
    return ScaleAxis(t, 0, v, d);
}
Tween Tweens::ScaleY(Transform& t, float v, float d) {
    return ScaleAxis(t, 1, v, d);
}
Tween Tweens::ScaleZ(Transform& t, float v, float d) {
    return ScaleAxis(t, 2, v, d);
}

Tween Tweens::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
    auto core = Make<PunchTweener>(duration);
    core->getter = [&t] { return t.LocalScale(); };
    core->setter = [&t](const Vector3& v) { t.SetLocalScale(v); };
    // An amount added to the start scale, not a scale to reach: with scale 1, punch 0.5 and
    // vibrato 10, the first peak is 1.5, at eased progress 0.05.
    core->punch = punch;
    core->vibrato = vibrato;
    core->elasticity = elasticity;
    return StartOn(std::move(core), t);
}

Tween Tweens::ShakePosition(Transform& t, float duration, const Vector3& strength, int vibrato,
                            float randomness, bool snapping, bool fadeOut, ShakeRandomnessMode) {
    auto core = Make<ShakeTweener>(duration);
    // The two callbacks share this value: `capture` fills it in Startup and `apply` reads it on
    // each render. It lives on the heap because this function has returned by then, and the shared
    // pointer frees it with the last callback.
    auto start = std::make_shared<Vector3>();
    core->capture = [&t, start] { *start = t.LocalPosition(); };
    core->apply = [&t, start, snapping](const Vector3& offset) {
        // Rounds the sum, not the offset, so the result is on whole units even when the start
        // isn't. A start off the grid therefore also ends rounded.
        t.SetLocalPosition(snapping ? Round(*start + offset) : *start + offset);
    };
    core->strength = strength;
    core->vibrato = vibrato;
    core->randomness = randomness;
    core->fadeOut = fadeOut;
    return StartOn(std::move(core), t);
}
Tween Tweens::ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                            bool snapping, bool fadeOut, ShakeRandomnessMode mode) {
    return ShakePosition(t, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping,
                         fadeOut, mode);
}

// `capture` stays empty, which ShakeTweener::Startup allows, as there is no start value to keep.
// No link is set either, so whatever `apply` refers to must outlive the tween or the caller must
// kill it.
Tween Tweens::ShakeOffset(std::function<void(const Vector3&)> apply, float duration, float strength,
                          int vibrato, float randomness, bool fadeOut) {
    auto core = Make<ShakeTweener>(duration);
    core->apply = std::move(apply);
    core->strength = Vector3(strength, strength, strength);
    core->vibrato = vibrato;
    core->randomness = randomness;
    core->fadeOut = fadeOut;
    return Start(std::move(core));
}

Tween Tweens::ShakeRotation(Transform& t, float duration, const Vector3& strength, int vibrato,
                            float randomness, bool fadeOut, ShakeRandomnessMode) {
    auto core = Make<ShakeTweener>(duration);
    auto start = std::make_shared<Quaternion>();
    core->capture = [&t, start] { *start = t.LocalRotation(); };
    core->apply = [&t, start](const Vector3& offset) {
        // Offsets are used as Euler angles, applied after the start rotation and so about its
        // local axes. A zero offset gives the start rotation back, which is how the shake ends.
        t.SetLocalRotation(*start * Quaternion::Euler(offset));
    };
    core->strength = strength;
    core->vibrato = vibrato;
    core->randomness = randomness;
    core->fadeOut = fadeOut;
    return StartOn(std::move(core), t);
}
Tween Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness,
                            bool fadeOut, ShakeRandomnessMode mode) {
    return ShakeRotation(t, duration, Vector3(strength, strength, strength), vibrato, randomness, fadeOut,
                         mode);
}

// A sequence holding only an interval, with the callback run on its completion. It is built
// without Make, so it doesn't take the default ease, and it has no link: objects captured by the
// callback must still exist when it runs.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
    auto core = std::make_shared<SequenceCore>();
    core->AppendInterval(delay);
    core->onComplete = std::move(callback);
    core->ignoreTimeScale = ignoreTimeScale;
    return Start(std::move(core));
}

// The return type is qualified because inside Tweens the plain name means this function. Start
// isn't used, as it would return a Tween, which lacks Append, Join and the rest.
engine::Sequence Tweens::Sequence() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Current().Add(core);
    return engine::Sequence(std::move(core));
}

int Tweens::Kill(const void* target, bool complete) {
    return TweenManager::Current().KillTarget(target, complete);
}

Sequence::Sequence(std::shared_ptr<SequenceCore> core) : TweenHandle<Sequence>(std::move(core)) {}

// The cast is unchecked and relies on the constructor above, which accepts nothing but a
// SequenceCore.
SequenceCore& Sequence::Seq() const {
    return static_cast<SequenceCore&>(Core());
}

// This and the following methods unwrap the handle, pass the call on and return *this. Chained
// calls therefore reach the core in the order written, which matters for those that append.
Sequence& Sequence::Append(const Tween& tween) {
    Seq().Append(tween.GetCore());
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    Seq().Join(tween.GetCore());
    return *this;
}
Sequence& Sequence::Insert(float at, const Tween& tween) {
    Seq().Insert(at, tween.GetCore());
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    Seq().AppendInterval(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    Seq().AppendCallback(std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    Seq().InsertCallback(at, std::move(callback));
    return *this;
}

}  // namespace engine
