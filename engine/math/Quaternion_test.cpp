/*
 * Pins down the rotation conventions and the edge cases of the quaternion type. Handedness and
 * composition order are fixed first with axis rotations whose results are known, and the Euler
 * tests then build their expected values from those same axis rotations. Look and from-to
 * rotations are judged by what they do to vectors, which also covers degenerate input.
 * Interpolation is checked last, by measuring angles. Because q and -q are the same rotation,
 * results are mostly compared through Angle and not component by component.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Printers_test.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << ::testing::PrintToString(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << ::testing::PrintToString(actual);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << ::testing::PrintToString(actual);
}

// Angles compared on the circle, so 359.9995 matches 0.
void ExpectEulerNear(const Vector3& actual, const Vector3& expected, float tolerance = 2e-3f) {
    // The first check accepts neighbours across the wrap, such as 359.9995 and 0. The two range
    // checks then reject a value like 360 or -0.001 that would match on the circle but is not
    // canonical.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(Mathf::DeltaAngle(actual[i], expected[i]), 0.0f, tolerance)
            << "component " << i << " of " << ::testing::PrintToString(actual) << ", expected "
            << ::testing::PrintToString(expected);
        EXPECT_GE(actual[i], 0.0f);
        EXPECT_LT(actual[i], 360.0f);
    }
}

// The same rotation (q and -q are the same).
void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected, float degrees = 1e-2f) {
    // Angle returns exactly 0 for turns under about 0.16 degrees, so with the default limit two
    // rotations match when they fall under that cutoff.
    EXPECT_LT(Quaternion::Angle(actual, expected), degrees)
        << ::testing::PrintToString(actual) << " vs " << ::testing::PrintToString(expected);
}

TEST(QuaternionRotation, PositiveAnglesTurnClockwiseSeenFromTheAxisTip) {
    struct Case {
        Vector3 axis;
        float angle;
        Vector3 v, expected;
    };
    // The quarter turns cover all three axes, so a swapped sign or a right-handed formula fails on
    // at least one row. Note that a positive turn about right tips forward down, which is why
    // looking down has a positive x angle.
    const Case cases[] = {
        {Vector3::up, 90, Vector3::forward, Vector3::right},
        {Vector3::up, 90, Vector3::right, Vector3::back},
        {Vector3::up, -90, Vector3::forward, Vector3::left},
        {Vector3::right, 90, Vector3::forward, Vector3::down},
        {Vector3::right, 90, Vector3::up, Vector3::forward},
        {Vector3::forward, 90, Vector3::right, Vector3::up},
        {Vector3::forward, 90, Vector3::up, Vector3::left},
        {Vector3::up, 180, {1, 2, 3}, {-1, 2, -3}},
        {{0, 5, 0}, 45, Vector3::forward, {std::sqrt(0.5f), 0, std::sqrt(0.5f)}},  // axis is normalised
        {Vector3::zero, 90, Vector3::forward, Vector3::forward},                   // zero axis: identity
    };
    for (const auto& c : cases) {
        ExpectNear(Quaternion::AngleAxis(c.angle, c.axis) * c.v, c.expected);
    }
    ExpectNear(Quaternion::identity * Vector3(1, 2, 3), {1, 2, 3});
    EXPECT_EQ(Quaternion(), Quaternion::identity);
}

TEST(QuaternionRotation, CompositionAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up);
    const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right);
    const Vector3 v{1, 2, 3};
    ExpectNear((yaw * pitch) * v, yaw * (pitch * v));
    // Pitch runs first and sends forward to down, which the yaw about the vertical then leaves
    // alone. In the opposite order the yaw sends forward to right, the very axis of the pitch, so
    // it stays there.
    ExpectNear((yaw * pitch) * Vector3::forward, Vector3::down);
    ExpectNear((pitch * yaw) * Vector3::forward, Vector3::right);
    Quaternion q = yaw;
    // Compound assignment multiplies on the right, so the added rotation is the one applied first.
    q *= pitch;
    ExpectSameRotation(q, yaw * pitch);
}

TEST(QuaternionRotation, InverseUndoesAndAngleMeasuresTheTurn) {
    const Quaternion q = Quaternion::Euler(30, 70, -20);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity);
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), {1, 2, 3}, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // The headings 10 and 350 are 20 degrees apart across zero; the long way round would be 340.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20.0f, 1e-2f);
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
    EXPECT_FALSE(q == negated);  // equality compares the quaternions, not the rotations
    EXPECT_TRUE(q == q);

    float angle = 0;
    Vector3 axis;
    // The axis has length 2 and must come back as a unit vector with the angle unaffected.
    Quaternion::AngleAxis(120, {0, 0, -2}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 120.0f, 1e-3f);
    ExpectNear(axis, Vector3::back);
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
}

TEST(QuaternionEuler, AppliesZThenXThenYAboutWorldAxes) {
    // The last two rows go beyond the canonical range on purpose: building from Euler angles must
    // accept any value, and only the read-back folds it.
    const float cases[][3] = {{30, 0, 0},   {0, 45, 0},     {0, 0, 60},
                              {30, 45, 60}, {-80, 200, 10}, {120, -30, 400}};
    // A vector with three different components, so that swapped axes or signs cannot cancel out.
    const Vector3 v{0.3f, -1.2f, 2.0f};
    for (const auto& c : cases) {
        const Quaternion expected = Quaternion::AngleAxis(c[1], Vector3::up) *
                                    Quaternion::AngleAxis(c[0], Vector3::right) *
                                    Quaternion::AngleAxis(c[2], Vector3::forward);
        ExpectSameRotation(Quaternion::Euler(c[0], c[1], c[2]), expected);
        // Turns the vector one axis at a time, innermost z first. This checks the order without
        // relying on the quaternion product used for expected.
        const Vector3 stepwise =
            Quaternion::AngleAxis(c[1], Vector3::up) * (Quaternion::AngleAxis(c[0], Vector3::right) *
                                                        (Quaternion::AngleAxis(c[2], Vector3::forward) * v));
        ExpectNear(Quaternion::Euler(c[0], c[1], c[2]) * v, stepwise, 1e-4f);
    }
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
    ExpectSameRotation(Quaternion::Euler(Vector3(10, 20, 30)), Quaternion::Euler(10, 20, 30));
}

// The angles given to Euler and the canonical ones expected back; they may differ in every
// component and still describe one rotation.
struct EulerCase {
    Vector3 set;
    Vector3 readBack;
};

TEST(QuaternionEuler, ReadsBackCanonicallyInZeroTo360) {
    // Folding example: x = -100 becomes 180 + 100 = 280, with y and z both moved to 180. In gimbal
    // lock y and z turn about the same vertical line. At x = 90 they oppose each other, so 30 and
    // 20 read back as 30 - 20 = 10; at x = 270 they add up to 50.
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{10, 20, 30}, {10, 20, 30}},
        {{89, 10, 20}, {89, 10, 20}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{0, 360, 0}, {0, 0, 0}},
        {{45, 400, 0}, {45, 40, 0}},
        {{10, 20, 370}, {10, 20, 10}},
        {{-100, 0, 0}, {280, 180, 180}},
        // x beyond 90 is folded: (x, y, z) is the same rotation as (180 - x, y + 180, z + 180).
        {{120, 0, 0}, {60, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        {{200, 10, 0}, {340, 190, 180}},
        {{100, 30, 40}, {80, 210, 220}},
        // Gimbal lock: the turn about the vertical goes into y, z reads 0.
        {{90, 0, 0}, {90, 0, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 0, 0}, {270, 0, 0}},
        {{270, 30, 20}, {270, 50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.set));
        const Vector3 euler = Quaternion::Euler(c.set).EulerAngles();
        ExpectEulerNear(euler, c.readBack);
        // Rebuilding from the angles read back shows that folding changed the numbers but not the
        // rotation.
        ExpectSameRotation(Quaternion::Euler(euler), Quaternion::Euler(c.set));
    }
}

TEST(QuaternionEuler, RoundTripsOverASweepOfAngles) {
    // The steps are exact in float, so the loops reach both end values and pass through x = -90
    // and x = 90, where gimbal lock occurs.
    for (float x = -180; x <= 180; x += 22.5f) {
        for (float y = -360; y <= 360; y += 45.0f) {
            for (float z = -180; z <= 180; z += 30.0f) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 euler = q.EulerAngles();
                // The small slack allows for rounding at the poles. ASSERT is used so that the
                // first bad combination ends the test instead of flooding the output from
                // thousands of iterations.
                ASSERT_TRUE(euler.x <= 90.001f || euler.x >= 269.999f) << x << " " << y << " " << z;
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(euler[i], 0.0f);
                    ASSERT_LT(euler[i], 360.0f);
                }
                ASSERT_LT(Quaternion::Angle(Quaternion::Euler(euler), q), 1e-2f) << x << " " << y << " " << z;
                // Canonical angles read back unchanged.
                const Vector3 again = Quaternion::Euler(euler).EulerAngles();
                // Compared on the circle, because a 0 may come back as a value just under 360.
                for (int i = 0; i < 3; ++i) {
                    ASSERT_NEAR(Mathf::DeltaAngle(again[i], euler[i]), 0.0f, 2e-3f)
                        << x << " " << y << " " << z;
                }
            }
        }
    }
}

TEST(QuaternionEuler, ReadBackHasNoNegativeZero) {
    // The tiny negative turn wraps to just below 360, rounds up to 360.0f as a float and must then
    // come out as plain 0.
    const Vector3 e = Quaternion::Euler(0, -1e-7f, 0).EulerAngles();
    EXPECT_FALSE(std::signbit(e.x));
    EXPECT_FALSE(std::signbit(e.y));
    EXPECT_FALSE(std::signbit(e.z));
    Quaternion q;
    q.SetEulerAngles({0, 90, 0});
    ExpectEulerNear(q.EulerAngles(), {0, 90, 0});
}

// One look direction with its up hint and the Euler angles the result must read back as; name
// labels the row in failure output.
struct LookCase {
    const char* name;
    Vector3 forward, up, expectedEuler;
};

TEST(QuaternionLookRotation, MatchesTheExpectedEulerAngles) {
    // In the rolled row up points to world right, which is a quarter turn against the positive
    // direction about forward, hence 270. The row with a slanted up shows that only its part
    // perpendicular to forward matters.
    const LookCase cases[] = {
        {"forward", Vector3::forward, Vector3::up, {0, 0, 0}},
        {"right", Vector3::right, Vector3::up, {0, 90, 0}},
        {"back", Vector3::back, Vector3::up, {0, 180, 0}},
        {"left", {-3, 0, 0}, Vector3::up, {0, 270, 0}},
        {"diagonal", {1, 0, 1}, Vector3::up, {0, 45, 0}},
        {"pitched down", {0, -1, 1}, Vector3::up, {45, 0, 0}},
        {"pitched up", {0, 1, 1}, Vector3::up, {315, 0, 0}},
        {"rolled", Vector3::forward, Vector3::right, {0, 0, 270}},
        {"up not perpendicular", Vector3::forward, {0, 1, 1}, {0, 0, 0}},
        {"upside down", Vector3::forward, Vector3::down, {0, 0, 180}},
        // Degenerate: zero forward gives the identity.
        {"zero forward", Vector3::zero, Vector3::up, {0, 0, 0}},
        {"tiny forward", {0, 1e-6f, 0}, Vector3::up, {0, 0, 0}},
        // Degenerate: forward parallel to up or a zero up gives the shortest arc from world forward.
        {"straight up", Vector3::up, Vector3::up, {270, 0, 0}},
        {"straight down", Vector3::down, Vector3::up, {90, 0, 0}},
        {"zero up", Vector3::right, Vector3::zero, {0, 90, 0}},
        {"up along forward", Vector3::forward, Vector3::forward, {0, 0, 0}},
        {"up against forward", Vector3::right, Vector3::left, {0, 90, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // Checked apart from the angles, because EulerAngles normalises its input and would hide a
        // result of the wrong length.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        ExpectEulerNear(q.EulerAngles(), c.expectedEuler);
        // A zero or tiny forward has no direction to compare with, so those rows are checked by
        // their angles alone.
        if (c.forward.Normalized() != Vector3::zero) {
            ExpectNear(q * Vector3::forward, c.forward.Normalized());
        }
    }
}

TEST(QuaternionLookRotation, KeepsUpInThePlaneOfForwardAndUp) {
    const Vector3 forward{0.3f, -0.5f, 0.8f};
    const Vector3 up{0.1f, 1.0f, 0.2f};
    const Quaternion q = Quaternion::LookRotation(forward, up);
    ExpectNear(q * Vector3::forward, forward.Normalized());
    const Vector3 localUp = q * Vector3::up;
    // Three conditions together fix the local up: perpendicular to forward, on the same side as
    // the hint, and without any part along the normal of the plane spanned by forward and the
    // hint.
    EXPECT_NEAR(Vector3::Dot(localUp, forward), 0.0f, 1e-5f);
    EXPECT_GT(Vector3::Dot(localUp, up), 0.0f);
    EXPECT_NEAR(Vector3::Dot(Vector3::Cross(forward, up), localUp), 0.0f, 1e-5f);
    // Looking straight up the object's up points back; straight down, forward.
    ExpectNear(Quaternion::LookRotation(Vector3::up) * Vector3::up, Vector3::back);
    // Uses the default up, which is parallel to the view direction here and so triggers the
    // shortest-arc fallback.
    ExpectNear(Quaternion::LookRotation(Vector3::down) * Vector3::up, Vector3::forward);
}

TEST(QuaternionFromToRotation, TurnsFromIntoToIncludingOppositeVectors) {
    struct Case {
        const char* name;
        Vector3 from, to;
    };
    // The nearly opposite row has a dot product of about -1 + 5e-9, just outside the half-turn
    // cutoff of 1e-9. It therefore exercises the general formula where its terms are smallest.
    const Case cases[] = {
        {"quarter", Vector3::forward, Vector3::right},
        {"scaled", {0, 0, 5}, {0, 2, 0}},
        {"general", {1, 2, 3}, {-3, 0.5f, 1}},
        {"same", {1, 1, 0}, {2, 2, 0}},
        {"opposite forward", Vector3::forward, Vector3::back},
        {"opposite right", Vector3::right, Vector3::left},
        {"opposite up", Vector3::up, Vector3::down},
        {"opposite general", {1, 2, 3}, {-1, -2, -3}},
        {"nearly opposite", Vector3::forward, {1e-4f, 0, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        ExpectNear(q * c.from.Normalized(), c.to.Normalized(), 1e-4f);
        // Many rotations carry from onto to. Requiring the turn to be no larger than the angle
        // between the vectors singles out the shortest arc.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to), 2e-2f);
    }
    // Opposite horizontal vectors turn about world up, so up stays up.
    ExpectNear(Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::up, Vector3::up);
    // A half turn about any other perpendicular axis would also reverse right, but would move up.
    ExpectNear(Quaternion::FromToRotation(Vector3::right, Vector3::left) * Vector3::up, Vector3::up);
    // Opposite vertical vectors turn about world right.
    ExpectNear(Quaternion::FromToRotation(Vector3::up, Vector3::down) * Vector3::right, Vector3::right);
    // Zero vectors give the identity.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero, Vector3::up), Quaternion::identity);
    // Either argument alone being zero is enough for the fallback.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::up, Vector3::zero), Quaternion::identity);
}

TEST(QuaternionInterpolation, LerpIsNormalisedLinearAndSlerpIsSpherical) {
    const Quaternion a = Quaternion::identity;
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // At the midpoint both agree.
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    // Elsewhere the normalised lerp does not turn at a constant rate.
    const float s = std::sqrt(0.5f);
    // b is (0, s, 0, s), so a quarter of the way the blend has y = 0.25 * s and w = 0.75 + 0.25 *
    // s. Their arc tangent is the half angle, about 10.8 degrees.
    const float nlerpAngle = 2.0f * std::atan2(0.25f * s, 0.75f + 0.25f * s) * Mathf::Rad2Deg;  // about 21.6
    const Quaternion lerped = Quaternion::Lerp(a, b, 0.25f);
    EXPECT_NEAR(Quaternion::Dot(lerped, lerped), 1.0f, 1e-5f);
    EXPECT_NEAR(Quaternion::Angle(a, lerped), nlerpAngle, 1e-2f);
    // Slerp turns at a constant rate, so a quarter of 90 is 22.5.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.25f)), 22.5f, 1e-2f);
    // t is clamped.
    ExpectSameRotation(Quaternion::Lerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::Lerp(a, b, -1.0f), a);
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    // Without the clamp, t = 2 continues past b by the same amount again and ends at 180.
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    // Both take the shorter way, whichever sign b has.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    // The dot product with negB is negative, so the interpolation flips its sign back before
    // blending; otherwise the result would head the long way round.
    ExpectSameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    // The way from 350 to 10 passes through 0, not through 180.
    ExpectSameRotation(Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0), 0.5f),
                       Quaternion::identity);
    // Nearly equal inputs do not blow up.
    const Quaternion close = Quaternion::Euler(0, 1e-4f, 0);
    // The inputs are close enough to take the linear branch of SlerpUnclamped, which avoids
    // dividing by a tiny sine.
    ExpectSameRotation(Quaternion::Slerp(a, close, 0.5f), a);
}

TEST(QuaternionInterpolation, RotateTowardsStepsWithoutOvershoot) {
    const Quaternion from = Quaternion::identity;
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    // 30 of 90 degrees makes t = 1/3. A step of 200 is capped at t = 1, and equal rotations return
    // the target before any division.
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0));
    ExpectSameRotation(Quaternion::RotateTowards(from, to, 200), to);
    ExpectSameRotation(Quaternion::RotateTowards(to, to, 5), to);
}

TEST(QuaternionNormalize, ScalesToUnitOrFallsBackToIdentity) {
    // The length is sqrt(8), so both components become 2 / 2.828 = 0.7071, a quarter turn about
    // up.
    const Quaternion q = Quaternion(0, 2, 0, 2).Normalized();
    EXPECT_NEAR(q.y, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::identity);
}

}  // namespace
}  // namespace engine
