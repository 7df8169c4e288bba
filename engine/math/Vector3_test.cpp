/*
 * Checks vector math on axes, approximate equality, normalising, measures, projection, motion and
 * conversions, with spot checks that Vector2 and Vector4 keep to the same limits. Tables of cases
 * drive the tests where limits matter, and a loop runs the same assertions on each row. Results
 * that carry rounding go through ExpectNear or a float comparison, while others rely on the
 * vectors' own approximate ==.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Printers_test.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

// Bounds the error per component, so a failure names the axis that is off, where == would only
// tell that the distance is too large.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Vector3Axes, AreLeftHandedWithYUpAndZForward) {
    // Operand order carries the handedness: swapping the two arguments of a cross product negates
    // the result.
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
    EXPECT_EQ(-Vector3::up, Vector3::down);
    EXPECT_EQ(-Vector3::right, Vector3::left);
    EXPECT_EQ(-Vector3::forward, Vector3::back);
    EXPECT_EQ(Vector3::one, Vector3(1, 1, 1));
}

TEST(Vector3Equality, IsApproximateWithAnAbsoluteDistanceOf1eMinus5) {
    struct Case {
        Vector3 a, b;
        bool equal;
    };
    // Squared, the limit is 1e-10: an offset of 9e-6 gives 8.1e-11 and passes, 1.1e-5 gives
    // 1.21e-10 and does not. Near 1e6 neighbouring floats are 0.0625 apart, so even the next
    // representable value counts as different.
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, true},
        {{1, 2, 3}, {1.000009f, 2, 3}, true},
        {{1, 2, 3}, {1.000011f, 2, 3}, false},
        {{0, 0, 0}, {6e-6f, 6e-6f, 0}, true},           // distance 8.5e-6
        {{0, 0, 0}, {8e-6f, 8e-6f, 0}, false},          // distance 1.13e-5
        {{1e6f, 0, 0}, {1e6f + 0.0625f, 0, 0}, false},  // absolute, not relative
        {{0, 0, 0}, {0, 0, 1}, false},
        // Identical infinite vectors (the "no pointer" position) still compare equal.
        {Vector3::positiveInfinity, Vector3::positiveInfinity, true},
        {Vector3::positiveInfinity, Vector3::negativeInfinity, false},
        {Vector3::positiveInfinity, {1e30f, 1e30f, 1e30f}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal)
            << ::testing::PrintToString(c.a) << " vs " << ::testing::PrintToString(c.b);
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1.000009f, 2));
    EXPECT_FALSE(Vector2(1, 2) == Vector2(1.000011f, 2));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000009f));
    EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000011f));
}

TEST(Vector3Normalize, ReturnsZeroAtOrBelowMagnitude1eMinus5) {
    struct Case {
        Vector3 v, expected;
    };
    // The limit itself belongs to the zero side: length 1e-5 gives zero, 2e-5 a full unit vector.
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}}, {{0, 0, -5}, {0, 0, -1}},       {{2e-5f, 0, 0}, {1, 0, 0}},
        {{1e-5f, 0, 0}, {0, 0, 0}},   {{1e-6f, 1e-6f, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const Vector3 n = Vector3::Normalize(c.v);
        // Components are compared one by one because the approximate == would accept an unchanged
        // (1e-6, 1e-6, 0) as equal to zero.
        EXPECT_FLOAT_EQ(n.x, c.expected.x) << ::testing::PrintToString(c.v);
        EXPECT_FLOAT_EQ(n.y, c.expected.y) << ::testing::PrintToString(c.v);
        EXPECT_FLOAT_EQ(n.z, c.expected.z) << ::testing::PrintToString(c.v);
        Vector3 inPlace = c.v;
        inPlace.Normalize();
        EXPECT_EQ(inPlace, n);
    }
    EXPECT_EQ(Vector2::Normalize(Vector2(1e-5f, 0)), Vector2::zero);
    EXPECT_EQ(Vector2(0, -2).Normalized(), Vector2::down);
}

TEST(Vector3Measures, DistanceDotAngleAndScale) {
    // The difference is (-3, -4, 0), so the distance is 5 and the squared length below is 25.
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_FLOAT_EQ((Vector3(1, 2, 3) - Vector3(4, 6, 3)).SqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot({1, 2, 3}, {4, -5, 6}), 12.0f);
    EXPECT_EQ(Vector3::Scale({1, 2, 3}, {2, 3, -1}), Vector3(2, 6, -3));
    struct AngleCase {
        Vector3 from, to;
        float angle;
    };
    // A zero vector has no direction, and its angle is expected to be 0 rather than NaN. The last
    // row checks that length has no influence.
    const AngleCase cases[] = {
        {Vector3::right, Vector3::up, 90}, {Vector3::right, Vector3::left, 180},
        {Vector3::right, {1, 1, 0}, 45},   {Vector3::zero, Vector3::up, 0},
        {{3, 0, 0}, {5, 0, 0}, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
    }
    // Turning forward to right about up is a positive (clockwise from above) turn.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
    // In 2D the turn from right to up, counter-clockwise with y up, is the positive one.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f, 1e-3f);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f, 1e-3f);
}

TEST(Vector3Projection, ProjectAndProjectOnPlaneHandleZeroNormals) {
    const Vector3 v{2, 3, 4};
    // Dot 15 over squared length 25 gives 0.6, and 0.6 of (0, 5, 0) is (0, 3, 0); the axis need
    // not be a unit vector.
    ExpectNear(Vector3::Project(v, {0, 5, 0}), {0, 3, 0});
    ExpectNear(Vector3::Project(v, {1, 1, 0}), {2.5f, 2.5f, 0});
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    ExpectNear(Vector3::ProjectOnPlane(v, {0, 5, 0}), {2, 0, 4});
    // With no plane to project on, the input comes back unchanged.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero), v);
    ExpectNear(Vector3::Reflect({1, -1, 0}, Vector3::up), {1, 1, 0});
}

TEST(Vector3Motion, MoveTowardsLerpAndClampMagnitude) {
    struct MoveCase {
        Vector3 current, target;
        float maxDelta;
        Vector3 expected;
    };
    // A step at least as long as the way lands on the target, and 2.5 of a distance of 5 goes
    // halfway. Equal points must not lead to a division by the zero distance, and a negative step
    // moves away from the target.
    const MoveCase cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}}, {{0, 0, 0}, {3, 4, 0}, 10, {3, 4, 0}},
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},  {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
        {{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},  {{0, 0, 0}, {10, 0, 0}, -2, {-2, 0, 0}},
    };
    for (const auto& c : cases) {
        ExpectNear(Vector3::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
    }
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.5f), Vector3(5, 10, 15));
    // Lerp holds t in [0, 1], so 1.5 ends at the second point; LerpUnclamped below goes past it.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 1.5f), Vector3(10, 20, 30));
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, -1.0f), Vector3(0, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {10, 20, 30}, 1.5f), Vector3(15, 30, 45));
    // Length 10 is cut to 5 by halving the vector; length 3 in the next check is within the limit
    // and stays.
    ExpectNear(Vector3::ClampMagnitude({6, 8, 0}, 5), {3, 4, 0});
    EXPECT_EQ(Vector3::ClampMagnitude({1, 2, 2}, 5), Vector3(1, 2, 2));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {10, 0}, 4), Vector2(4, 0));
}

TEST(Vector3Motion, SmoothDampReachesTheTargetWithoutOvershoot) {
    const Vector3 target{10, -5, 2};
    Vector3 value;
    Vector3 velocity;
    for (int frame = 0; frame < 600; ++frame) {
        // velocity carries over between calls, so the same variable has to be passed on every
        // frame. 600 frames of 1/60 s make 10 s, 40 times the smooth time.
        value = Vector3::SmoothDamp(value, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        // The dot product turns positive once value passes the plane through target that stands at
        // right angles to the line from the origin.
        ASSERT_LE(Vector3::Dot(value - target, target), 1e-4f) << "overshoot at frame " << frame;
    }
    ExpectNear(value, target, 1e-3f);
    EXPECT_LT(velocity.Magnitude(), 1e-2f);

    Vector3 still{1, 2, 3};
    Vector3 stillVelocity{4, 0, 0};
    // A zero time step must return the current value and leave the velocity as it was.
    EXPECT_EQ(Vector3::SmoothDamp(still, target, stillVelocity, 0.25f, Mathf::Infinity, 0.0f), still);
    EXPECT_EQ(stillVelocity, Vector3(4, 0, 0));
}

TEST(Vector3Conversions, AreExplicitAndDropOrZeroTheThirdComponent) {
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1).XYZ(), Vector3(1, 2, 3));
    Vector3 v{1, 2, 3};
    // The writable index refers to the component itself, so v.y sees the change.
    v[1] = 7;
    EXPECT_EQ(v.y, 7.0f);
    EXPECT_EQ(v[2], 3.0f);
}

}  // namespace
}  // namespace engine
