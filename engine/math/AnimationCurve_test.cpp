#include "engine/math/AnimationCurve.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float Inf = std::numeric_limits<float>::infinity();

struct Sample {
    float time, value;
};

void ExpectSamples(const AnimationCurve& curve, std::initializer_list<Sample> samples) {
    for (const Sample& s : samples) {
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "at t = " << s.time;
    }
}

TEST(AnimationCurve, FactoriesEvaluateAtKeysBetweenKeysAndOutsideTheRange) {
    SCOPED_TRACE("Linear");
    ExpectSamples(AnimationCurve::Linear(0, 0, 2, 10),
                  {{-1, 0}, {0, 0}, {0.5f, 2.5f}, {1, 5}, {1.5f, 7.5f}, {2, 10}, {3, 10}, {1e9f, 10}});
    ExpectSamples(AnimationCurve::Linear(1, 5, 1, 9), {{0, 5}, {1, 5}, {2, 5}});
    // Ease-in-out follows the smoothstep polynomial 3s^2 - 2s^3.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 1),
                  {{-2, 0}, {0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}, {4, 1}});
    ExpectSamples(AnimationCurve::EaseInOut(1, 10, 3, 20), {{0, 10}, {2, 15}, {1.5f, 11.5625f}, {5, 20}});
    ExpectSamples(AnimationCurve::Constant(0, 1, 3), {{-1, 3}, {0, 3}, {0.4f, 3}, {1, 3}, {2, 3}});
}

TEST(AnimationCurve, HermiteSegmentsUseTheOutAndInTangents) {
    // Keys (0, 0) leaving with slope 2 and (2, 1) arriving flat.
    const AnimationCurve curve{Keyframe(0, 0, 0, 2), Keyframe(2, 1, 0, 0)};
    // h10 * dt * m0 + h01 * p1 at s = 0.5: 0.125 * 2 * 2 + 0.5 * 1.
    ExpectSamples(curve, {{0, 0}, {1, 1.0f}, {2, 1}});
    // Slope near the first key is the out tangent.
    EXPECT_NEAR((curve.Evaluate(1e-3f) - curve.Evaluate(0)) / 1e-3f, 2.0f, 1e-2f);
    // Slope near the last key is its in tangent (0).
    EXPECT_NEAR((curve.Evaluate(2) - curve.Evaluate(2 - 1e-3f)) / 1e-3f, 0.0f, 1e-2f);

    // Three keys: each key's own value is hit exactly, and the in tangent of the middle key is
    // independent of its out tangent.
    const AnimationCurve bent{Keyframe(0, 0, 0, 0), Keyframe(1, 1, 4, -4), Keyframe(3, 0, 0, 0)};
    ExpectSamples(bent, {{0, 0}, {1, 1}, {3, 0}});
    EXPECT_NEAR((bent.Evaluate(1) - bent.Evaluate(1 - 1e-3f)) / 1e-3f, 4.0f, 2e-2f);
    EXPECT_NEAR((bent.Evaluate(1 + 1e-3f) - bent.Evaluate(1)) / 1e-3f, -4.0f, 2e-2f);
}

TEST(AnimationCurve, InfiniteTangentsStep) {
    const AnimationCurve outStep{Keyframe(0, 1, 0, Inf), Keyframe(1, 5, 0, 0), Keyframe(2, 3, 0, 0)};
    ExpectSamples(outStep, {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}});
    EXPECT_NE(outStep.Evaluate(1.5f), 5.0f);  // the next segment is smooth again
    const AnimationCurve inStep{Keyframe(0, 1, 0, 0), Keyframe(1, 5, -Inf, 0)};
    ExpectSamples(inStep, {{0.5f, 1}, {1, 5}, {2, 5}});
}

TEST(AnimationCurve, DegenerateCurves) {
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    ExpectSamples(AnimationCurve{Keyframe(2, 7)}, {{0, 7}, {2, 7}, {9, 7}});
    EXPECT_EQ(AnimationCurve::Linear(0, 3, 1, 9).Evaluate(std::nanf("")), 3.0f);
}

TEST(AnimationCurve, KeysAreKeptInTimeOrder) {
    AnimationCurve curve{Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10)};
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[2].time, 2.0f);
    EXPECT_EQ(curve.AddKey(1.5f, 15), 2);
    EXPECT_EQ(curve.AddKey(-1, -10), 0);
    EXPECT_EQ(curve.AddKey(1, 99), -1);  // a key with that time already exists
    ASSERT_EQ(curve.Length(), 5);
    EXPECT_EQ(curve.Evaluate(1), 10.0f);
    EXPECT_EQ(curve.Evaluate(-5), -10.0f);
}

}  // namespace
}  // namespace engine
