/*
 * Checks transform tweens by stepping time by hand in simple fractions of their duration and
 * comparing the pose with values worked out beforehand. Most tests share a fixture whose scope
 * sends new tweens to its own manager, so they move only when the test calls Update. The pattern
 * is to set a start pose, create the tween, step it, then compare half way and at the end; linear
 * easing keeps the expected numbers simple. The last test drives whole runtime frames instead, to
 * check where tweens run within a frame.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// Compares each axis within an absolute tolerance. EXPECT rather than ASSERT lets one failure
// report every axis that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Same rotation (q and -q alike).
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Angle(a, b) < 0.05f;
}

// Transform tweens on objects of a runtime; the test drives a manager of its own.
class TransformTweenTest : public ::testing::Test {
protected:
    // Takes several equal steps instead of one long one, for tests that must cross loop ends in
    // between. Both arguments get the same dt, so scaled and unscaled time agree here.
    void Update(float dt, int times = 1) {
        for (int i = 0; i < times; ++i)
            manager.Update(dt, dt);
    }

    // Declaration order matters: the runtime must exist before the object is created, and the
    // manager before the scope that refers to it. Destruction runs in reverse, so the scope ends
    // before its manager and the runtime goes last.
    Runtime runtime;
    TweenManager manager;
    TweenManager::Scope scope{manager};
    Transform& t = GameObject::Create("target").GetTransform();
};

TEST_F(TransformTweenTest, MovesInWorldLocalAndOneAxis) {
    Transform& parent = GameObject::Create("parent").GetTransform();
    parent.SetPosition(Vector3(10, 0, 0));
    t.SetParent(&parent, false);
    t.SetLocalPosition(Vector3(0, 1, 0));
    // The world target differs from the local one because the parent sits at x = 10. World x runs
    // from 10 to 20, so half way is 15, and the end is 20 - 10 = 10 in local space.
    Tweens::Move(t, Vector3(20, 1, 0), 1).SetEase(Ease::Linear);
    Update(0.5f);
    ExpectNear(t.Position(), Vector3(15, 1, 0));
    Update(0.5f);
    ExpectNear(t.LocalPosition(), Vector3(10, 1, 0));

    // Two tweens on different axes run together without overwriting each other: y goes from 1 to 3
    // and is 2 half way, while x keeps the 10 it had.
    Tweens::LocalMoveY(t, 3, 1).SetEase(Ease::Linear);
    Tweens::MoveZ(t, 4.4f, 1, true).SetEase(Ease::Linear);
    Update(0.5f);
    ExpectNear(t.LocalPosition(), Vector3(10, 2, 2));  // z snapped from 2.2
}

// The half-way pose is what tells the modes apart. FastShortWay and BeyondLongWay both end at 270,
// but one passes -45 and the other 135.
struct RotateCase {
    const char* name;
    Vector3 start;
    Vector3 value;
    RotateMode mode;
    bool relative;
    Vector3 half;  // after half of the tween
    Vector3 end;
};

class RotateModeTest : public TransformTweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateModeTest, TurnsTheWayItsModeSays) {
    const RotateCase& c = GetParam();
    // The start pose is set before the tween is created, since the tween turns from the pose it
    // finds.
    t.SetLocalEulerAngles(c.start);
    Tweens::LocalRotate(t, c.value, 1, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
    Update(0.5f);
    EXPECT_TRUE(SameRotation(t.LocalRotation(), Quaternion::Euler(c.half))) << "half way: " << c.name;
    Update(0.5f);
    EXPECT_TRUE(SameRotation(t.LocalRotation(), Quaternion::Euler(c.end))) << "end: " << c.name;
}

// The lambda at the end makes each case's name part of its test name, so the names must be unique
// and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Modes, RotateModeTest,
    ::testing::Values(
        // The shortest way: a full turn is no turn at all, 270 is -90.
        RotateCase{"FastFullTurn", {0, 0, 0}, {0, 0, 360}, RotateMode::Fast, false, {0, 0, 0}, {0, 0, 0}},
        RotateCase{"FastShortWay", {0, 0, 0}, {0, 270, 0}, RotateMode::Fast, false, {0, -45, 0}, {0, 270, 0}},
        // Through the angles: a relative -360 about z spins once.
        RotateCase{
            "BeyondSpin", {0, 0, 0}, {0, 0, -360}, RotateMode::FastBeyond360, true, {0, 0, 180}, {0, 0, 0}},
        RotateCase{"BeyondLongWay",
                   {0, 0, 0},
                   {0, 270, 0},
                   RotateMode::FastBeyond360,
                   false,
                   {0, 135, 0},
                   {0, 270, 0}},
        // About the object's own axes: +395 about x passes 197.5 and ends at +35.
        RotateCase{"LocalAxisAdd",
                   {0, 90, 0},
                   {395, 0, 0},
                   RotateMode::LocalAxisAdd,
                   false,
                   {197.5f, 90, 0},
                   {35, 90, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTweenTest, SpeedBasedIncrementalSpinNeverStops) {
    // With SetSpeedBased the 360 passed as duration is a speed, so one relative turn of 360
    // degrees takes one second. Incremental loops continue from where the last one ended, and -1
    // repeats them without end. After 1.5 seconds the object has turned 540 degrees, which looks
    // like 180.
    Tween spin = Tweens::LocalRotate(t, Vector3(0, 360, 0), 360, RotateMode::FastBeyond360)
                     .SetRelative()
                     .SetSpeedBased()
                     .SetLoops(-1, LoopType::Incremental)
                     .SetEase(Ease::Linear);
    Update(0.25f, 6);  // 1.5 turns at 360 degrees per second
    EXPECT_TRUE(SameRotation(t.LocalRotation(), Quaternion::Euler(0, 180, 0)));
    EXPECT_TRUE(spin.IsActive());
}

TEST_F(TransformTweenTest, LookAtTurnsTowardsThePoint) {
    // The object stands at the origin, so the direction to the point is +x.
    Tweens::LookAt(t, Vector3(5, 0, 0), 1).SetEase(Ease::Linear);
    Update(1);
    ExpectNear(t.Forward(), Vector3(1, 0, 0));
}

TEST_F(TransformTweenTest, ScalesUniformlyAndByAxis) {
    Tweens::Scale(t, 3, 1).SetEase(Ease::Linear);
    Update(0.5f);
    ExpectNear(t.LocalScale(), Vector3(2, 2, 2));
    Update(0.5f);
    // Starts once the uniform scale has finished at 3, so the end value shows that x and z are
    // left alone.
    Tweens::ScaleY(t, 1, 1).SetEase(Ease::Linear);
    Update(1);
    ExpectNear(t.LocalScale(), Vector3(3, 1, 3));
}

TEST_F(TransformTweenTest, PunchSwingsAroundTheStartAndReturnsToIt) {
    t.SetLocalScale(Vector3(2, 2, 2));
    const Vector3 punch = 2.0f * t.LocalScale();  // added on top of the current scale
    // The punch is an offset from the start scale of 2, with a size of 4. The first swing peaks at
    // 2 + 4 = 6, the second reaches 2 - 4 / 2 = 0, and the end is 2 again.
    Tweens::PunchScale(t, punch, 1, 2, 1).SetEase(Ease::Linear);
    Update(0.25f);  // top of the first swing
    ExpectNear(t.LocalScale(), Vector3(6, 6, 6));
    Update(0.5f);  // bottom of the second, half as far and backwards
    ExpectNear(t.LocalScale(), Vector3(0, 0, 0));
    Update(0.25f);
    ExpectNear(t.LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TransformTweenTest, ShakeIsRepeatableWithASeedBoundedAndEndsAtTheStart) {
    // Position and seed are both reset for each run, so the two tracks can be compared exactly.
    // Ten steps of 0.1 cover the whole second, which makes the last sample the end pose and leaves
    // no shake running into the next run.
    auto shakeTrack = [&] {
        t.SetLocalPosition(Vector3(1, 1, 1));
        Random::InitState(7);
        Tweens::ShakePosition(t, 1, Vector3(0.5f, 0.5f, 0.5f), 10, 90).SetEase(Ease::Linear);
        std::vector<Vector3> track;
        for (int i = 0; i < 10; ++i) {
            Update(0.1f);
            track.push_back(t.LocalPosition());
        }
        return track;
    };
    const std::vector<Vector3> first = shakeTrack();
    const std::vector<Vector3> second = shakeTrack();
    // Without this flag a shake that never moved would pass the repeat, bound and end checks.
    bool moved = false;
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_TRUE(first[i] == second[i]) << "step " << i;
        const Vector3 offset = first[i] - Vector3(1, 1, 1);
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(offset.y), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(offset.z), 0.5f + 1e-4f);
        moved = moved || offset.SqrMagnitude() > 1e-4f;
    }
    EXPECT_TRUE(moved);
    ExpectNear(first.back(), Vector3(1, 1, 1), 1e-5f);

    t.SetLocalRotation(Quaternion::identity);
    Tweens::ShakeRotation(t, 0.3f, 7, 14);
    // One third of the way through the 0.3 seconds the object must be turned; the next step
    // finishes the shake.
    Update(0.1f);
    EXPECT_FALSE(SameRotation(t.LocalRotation(), Quaternion::identity));
    Update(0.2f);
    EXPECT_TRUE(SameRotation(t.LocalRotation(), Quaternion::identity));
}

TEST_F(TransformTweenTest, JumpArcsAboveTheWayAndLands) {
    // One jump of height 2: half way along, x is 2 and the arc is at its top, y = 2.
    Tweens::Jump(t, Vector3(4, 0, 0), 2, 1, 1).SetEase(Ease::Linear);
    Update(0.5f);
    ExpectNear(t.Position(), Vector3(2, 2, 0));
    Update(0.5f);
    ExpectNear(t.Position(), Vector3(4, 0, 0));
}

TEST_F(TransformTweenTest, PathTravelsAtConstantSpeedThroughItsPoints) {
    // The path starts at the object's position, here the origin, so its legs are 1 and 3 long.
    // Half of the total length of 4 is x = 2, whereas going by points would give x = 1.
    Tweens::Path(t, {Vector3(1, 0, 0), Vector3(4, 0, 0)}, 1, PathType::CatmullRom)
        .SetEase(Ease::Linear)
        .SetLookAt(0.01f);
    Update(0.5f);
    ExpectNear(t.Position(), Vector3(2, 0, 0), 0.02f);  // half the length, though the first leg is short
    ExpectNear(t.Forward(), Vector3(1, 0, 0));
    Update(0.5f);
    ExpectNear(t.Position(), Vector3(4, 0, 0));

    // Back to the origin, because the next path starts wherever the object is.
    t.SetPosition(Vector3::zero);
    // One Bezier segment to (2, 0, 0), pulled up by both controls.
    Tweens::Path(t, {Vector3(2, 0, 0), Vector3(0, 2, 0), Vector3(2, 2, 0)}, 1, PathType::CubicBezier)
        .SetEase(Ease::Linear);
    Update(0.5f);
    // The end points have y = 0 and both controls y = 2, each weighted 3/8 at the middle: 0.75 +
    // 0.75 = 1.5. The curve is symmetric, so half its length is also its middle.
    EXPECT_NEAR(t.Position().y, 1.5f, 0.05f);
    Update(0.5f);
    ExpectNear(t.Position(), Vector3(2, 0, 0));
    // A Bezier segment takes an end point and two controls, so a lone point is rejected when the
    // path is created.
    EXPECT_THROW(Tweens::Path(t, {Vector3(1, 0, 0)}, 1, PathType::CubicBezier), std::invalid_argument);
}

TEST_F(TransformTweenTest, BackEaseOvershootsTheEndValue) {
    Tweens::MoveX(t, 10, 1).SetEase(Ease::OutBack);
    // The overshoot shows only on the way, so the largest value over ten small steps is kept; a
    // single full step would see just the end value.
    float peak = 0;
    for (int i = 0; i < 10; ++i) {
        Update(0.1f);
        peak = std::max(peak, t.Position().x);
    }
    EXPECT_GT(peak, 10.5f);
    EXPECT_NEAR(t.Position().x, 10, 1e-4f);
}

TEST_F(TransformTweenTest, KillByTargetWithAndWithoutCompleting) {
    Transform& other = GameObject::Create("other").GetTransform();
    Tweens::MoveX(t, 10, 1);
    Tweens::Scale(t, 5, 1);
    Tweens::MoveX(other, 10, 1);
    Update(0.1f);
    // Kill returns how many tweens it ended. Passing true first puts both at their end values,
    // while the plain call below leaves the other object where it was.
    EXPECT_EQ(Tweens::Kill(&t, true), 2);
    EXPECT_NEAR(t.Position().x, 10, 1e-5f);
    ExpectNear(t.LocalScale(), Vector3(5, 5, 5));
    const float before = other.Position().x;
    EXPECT_EQ(Tweens::Kill(&other), 1);
    Update(0.1f);
    EXPECT_EQ(other.Position().x, before);
    EXPECT_EQ(manager.ActiveCount(), 0u);
}

TEST_F(TransformTweenTest, TweenOfADestroyedObjectDiesQuietly) {
    LogCapture log;
    std::vector<std::string> events;
    Tween tween = Tweens::MoveX(t, 10, 1)
                      .OnComplete([&] { events.push_back("complete"); })
                      .OnKill([&] { events.push_back("kill"); })
                      .OnUpdate([&] { events.push_back("update"); });
    bool awaited = false;
    // The lambda needs a name: a coroutine reaches its captures through the closure object, which
    // must outlive the suspended task.
    auto waiter = [&]() -> Task<void> {
        co_await tween;
        awaited = true;
    };
    Task<void> task = waiter();
    Update(0.1f);
    Object::Destroy(t.GetGameObject());
    runtime.Frame(0.02f);  // destroyed at the end of the frame
    // Only this step lets the manager find its target gone. Neither complete nor kill is reported,
    // so the single update from before the destruction stays the only event.
    Update(0.1f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"update"}));
    EXPECT_TRUE(awaited) << "its awaiters still resume";
    // Killing a tween that is already dead, even with completion asked for, must do nothing and
    // log nothing.
    tween.Kill(true);
    EXPECT_EQ(log.Entries().size(), 0u);
}

// The runtime's own manager: tweens move after the components' Update, in scaled time.
class Mover : public Component {
public:
    ENGINE_COMPONENT(Mover)
    std::function<void()> onUpdate;
    void Update() override {
        // Calling an empty std::function throws, so a Mover without a callback does nothing.
        if (onUpdate)
            onUpdate();
    }
};

TEST(RuntimeTweenTest, TweensRunAfterComponentUpdatesInScaledTime) {
    Runtime runtime;
    GameObject& object = GameObject::Create("mover");
    Mover& mover = object.AddComponent<Mover>();
    std::vector<float> seenInUpdate;
    mover.onUpdate = [&] { seenInUpdate.push_back(object.GetTransform().Position().x); };
    // No scope is set here, so the tween goes to the runtime's own manager and moves with its
    // frames.
    Tweens::MoveX(object.GetTransform(), 1, 1).SetEase(Ease::Linear);
    Time::SetTimeScale(0.5f);
    // Each frame of 0.2 counts as 0.1 at half speed, so x is 0.1 and then 0.2.
    runtime.Frame(0.2f);
    runtime.Frame(0.2f);
    // The time scale is static state, so it is put back before the checks.
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(object.GetTransform().Position().x, 0.2f, 1e-5f);
    ASSERT_EQ(seenInUpdate.size(), 2u);
    EXPECT_NEAR(seenInUpdate[1], 0.1f, 1e-5f) << "the component saw the previous frame's value";
}

}  // namespace
}  // namespace engine
