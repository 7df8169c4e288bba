/*
 * Checks the float helpers mostly through tables of inputs and expected results, with the failing
 * input streamed into the message. The tables concentrate on boundaries: empty ranges, exact
 * halves, the ends of the int range, tiny values, infinities and NaN. Exact equality is used where
 * the arithmetic must give one precise value, and a tolerance where rounding may creep in. The
 * damping tests instead run many frames and check the path taken.
 */
#include "engine/math/Mathf.h"

#include <climits>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

struct ClampCase {
    float value, min, max, expected;
};

TEST(MathfClamp, ChecksLowerBoundFirstAndIsDefinedForEmptyRanges) {
    // In the empty range from 3 to 1, 2 is below min and gives 3, while 3 is not below min but is
    // above max and gives 1. Testing the upper bound first would turn 2 into 1.
    const ClampCase cases[] = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        {0, 0, 10, 0},
        {10, 0, 10, 10},
        {2, 2, 2, 2},
        {1, 2, 2, 2},
        {3, 2, 2, 2},
        // Empty ranges (min > max): below min gives min, everything else is above max.
        {0, 3, 1, 3},
        {2, 3, 1, 3},
        {3, 3, 1, 1},
        {5, 3, 1, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Clamp(c.value, c.min, c.max), c.expected)
            << c.value << " in [" << c.min << ", " << c.max << "]";
        // The table holds only whole numbers, so the casts lose nothing and the int overload must
        // agree with the float one.
        EXPECT_EQ(Mathf::Clamp(static_cast<int>(c.value), static_cast<int>(c.min), static_cast<int>(c.max)),
                  static_cast<int>(c.expected))
            << c.value << " in [" << c.min << ", " << c.max << "] as int";
    }
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
}

struct RoundingCase {
    float value;
    int floor, ceil, round;
};

TEST(MathfRounding, ToIntHasNoUndefinedBehaviourAndRoundsHalfToEven) {
    // Some rows defeat the shortcut floor(f + 0.5) in float arithmetic. 0.49999997 + 0.5 rounds up
    // to 1, and 8388609 + 0.5 rounds to 8388610, though both inputs should round to 0 and 8388609.
    // The values of 1e-45 check that even the smallest step away from zero affects floor and ceil.
    const RoundingCase cases[] = {
        {0.0f, 0, 0, 0},
        {0.5f, 0, 1, 0},
        {1.5f, 1, 2, 2},
        {2.5f, 2, 3, 2},
        {3.5f, 3, 4, 4},
        {-0.5f, -1, 0, 0},
        {-1.5f, -2, -1, -2},
        {-2.5f, -3, -2, -2},
        {0.49999997f, 0, 1, 0},
        {2.4999998f, 2, 3, 2},
        {2.5000002f, 2, 3, 3},
        {-0.49999997f, -1, 0, 0},
        {1e-45f, 0, 1, 0},
        {-1e-45f, -1, 0, 0},
        {8388609.0f, 8388609, 8388609, 8388609},
        {2147483520.0f, 2147483520, 2147483520, 2147483520},  // largest float below 2^31
        {2147483648.0f, INT_MAX, INT_MAX, INT_MAX},
        {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
        {3e9f, INT_MAX, INT_MAX, INT_MAX},
        {-3e9f, INT_MIN, INT_MIN, INT_MIN},
        {1e38f, INT_MAX, INT_MAX, INT_MAX},
        {Inf, INT_MAX, INT_MAX, INT_MAX},
        {-Inf, INT_MIN, INT_MIN, INT_MIN},
        {NaN, 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << "FloorToInt(" << c.value << ")";
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << "CeilToInt(" << c.value << ")";
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << "RoundToInt(" << c.value << ")";
    }
}

TEST(MathfRounding, RoundKeepsFloatsAndHalvesGoToEven) {
    // 1e20 is far beyond the int range, so it would be damaged if Round went through an int.
    const float cases[][2] = {{0.5f, 0.0f}, {1.5f, 2.0f},   {-2.5f, -2.0f},
                              {2.6f, 3.0f}, {-2.6f, -3.0f}, {1e20f, 1e20f}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c[0]), c[1]) << c[0];
    }
    // NaN differs from itself, so an equality check could not pass here.
    EXPECT_TRUE(std::isnan(Mathf::Round(NaN)));
    EXPECT_EQ(Mathf::Round(Inf), Inf);
}

TEST(MathfApproximately, ToleranceIsRelativeToTheMagnitude) {
    struct Case {
        float a, b;
        bool expected;
    };
    // Near 1e6 the tolerance is about 1, so a gap of 0.5 passes and 2 fails. 1e-44 is stored as 7
    // times Epsilon, just under the floor of 8. Infinity against 1e38 fails because both the
    // difference and the tolerance are infinite, and the comparison is strict.
    const Case cases[] = {
        {1.0f, 1.0f, true},
        {0.0f, 0.0f, true},
        {1.0f, 1.0000001f, true},
        {1.0f, 1.00001f, false},
        {1e6f, 1e6f + 0.5f, true},  // an absolute epsilon would say false
        {1e6f, 1e6f + 2.0f, false},
        {-1e7f, -1e7f - 1.0f, true},
        {1e20f, 1.00000005e20f, true},
        {1e20f, 1.000002e20f, false},
        {0.0f, 1e-44f, true},   // within 8 * Epsilon
        {0.0f, 1e-30f, false},  // an absolute epsilon like 1e-6 would say true
        {1e-30f, 1.00001e-30f, false},
        {1e-30f, 1.0000001e-30f, true},  // relative even for tiny values
        {1.0f, -1.0f, false},
        {Inf, Inf, true},
        {-Inf, -Inf, true},
        {Inf, -Inf, false},
        {Inf, 1e38f, false},
        {NaN, NaN, false},
        {NaN, 0.0f, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
        // Swapping the arguments checks that the comparison is symmetric.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " ~ " << c.a;
    }
}

TEST(MathfAngles, DeltaAngleRepeatPingPongAndLerpAngle) {
    // Columns are current, target and expected difference. From 0 to 270 the wrapped difference is
    // 270, above 180, so 360 is subtracted to give -90. An exact half turn stays +180 in both
    // directions.
    const float delta[][3] = {{0, 90, 90},   {0, 270, -90}, {350, 10, 20}, {10, 350, -20},  {0, 180, 180},
                              {180, 0, 180}, {0, 540, 180}, {720, 0, 0},   {-170, 170, -20}};
    for (const auto& c : delta) {
        EXPECT_NEAR(Mathf::DeltaAngle(c[0], c[1]), c[2], 1e-4f) << c[0] << " -> " << c[1];
    }
    // Columns are t, length and result; 7.25 with length 2 drops three whole lengths and leaves
    // 1.25.
    const float repeat[][3] = {
        {370, 360, 10}, {-10, 360, 350}, {3, 3, 0}, {-0.5f, 1, 0.5f}, {7.25f, 2, 1.25f}};
    for (const auto& c : repeat) {
        EXPECT_NEAR(Mathf::Repeat(c[0], c[1]), c[2], 1e-5f) << "Repeat(" << c[0] << ", " << c[1] << ")";
    }
    // The wave repeats every two lengths: -0.5 first wraps to 1.5, then folds back to 1 - |1.5 -
    // 1| = 0.5.
    const float pingPong[][3] = {
        {0.5f, 1, 0.5f}, {1.5f, 1, 0.5f}, {2, 1, 0}, {2.5f, 1, 0.5f}, {-0.5f, 1, 0.5f}};
    for (const auto& c : pingPong) {
        EXPECT_NEAR(Mathf::PingPong(c[0], c[1]), c[2], 1e-5f) << "PingPong(" << c[0] << ", " << c[1] << ")";
    }
    // The result continues from the first angle and is not wrapped: 350 plus half of the 20 degree
    // difference is 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0, 90, 2.0f), 90.0f, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 20, 10), 360.0f, 1e-4f);
    // The 15 degree difference is within the 40 allowed, so the target itself comes back as 5
    // rather than 365.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 5, 40), 5.0f, 1e-4f);
}

TEST(MathfInterpolation, LerpInverseLerpAndMoveTowards) {
    EXPECT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2.0f), 20.0f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 5), 0.5f);
    // A reversed range works because both differences change sign: -7.5 / -10 = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(10, 0, 2.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(0, 10, 20), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);
    // Columns are current, target, maxDelta and result. The row with -1 steps away from the
    // target, and the last row starts on it.
    const float move[][4] = {{0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {0, 10, -1, -1}, {4, 4, 1, 4}};
    for (const auto& c : move) {
        EXPECT_EQ(Mathf::MoveTowards(c[0], c[1], c[2]), c[3]) << c[0] << " -> " << c[1] << " by " << c[2];
    }
    // At t = 0.5 the cubic gives -0.25 + 0.75 = 0.5, so the midpoint is preserved.
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2.0f), 10.0f);
}

TEST(MathfSign, ZeroCountsAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it also counts as positive.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(2.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-3.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(NaN), -1.0f);
}

TEST(MathfSmoothDamp, ApproachesWithoutOvershootAndRespectsMaxSpeed) {
    float value = 0.0f;
    // The velocity must persist between calls, because each step reads it and writes back the
    // updated value.
    float velocity = 0.0f;
    float previous = value;
    // 600 frames of 1/60 s make 10 seconds, long compared with the smoothing time of 0.3, so the
    // value has settled by the end.
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_LE(value, 10.0f);
        // Each frame may not fall below the last, which rules out oscillation as well as
        // overshoot.
        ASSERT_GE(value, previous);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    float limited = 0.0f;
    float limitedVelocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        limited = Mathf::SmoothDamp(limited, 100.0f, limitedVelocity, 0.5f, 2.0f, 1.0f / 60.0f);
    }
    // 60 frames make one second, so a speed limit of 2 allows about 2 units of travel. The lower
    // bound shows that the value still moves at a useful rate after starting from rest.
    EXPECT_LE(limited, 2.0f + 1e-3f);
    EXPECT_GT(limited, 1.0f);
}

TEST(MathfSmoothDamp, ZeroDeltaTimeChangesNothing) {
    float velocity = 3.0f;
    // Starting on the target with a nonzero velocity checks that a zero step skips the overshoot
    // branch, which would otherwise reset the velocity.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 3.0f);
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 1.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(MathfConstants, DegreesAndRadians) {
    EXPECT_NEAR(180.0f * Mathf::Deg2Rad, Mathf::PI, 1e-6f);
    EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half of the smallest denormal rounds to zero, which shows that no smaller positive float
    // exists.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);
    EXPECT_TRUE(std::isinf(Mathf::Infinity));
}

}  // namespace
}  // namespace engine
