/*
 * Checks the easing curves at their ends, at known points in between and with a changed overshoot.
 * A list feeds the end checks and a table the points in between, so covering a further ease means
 * adding it to both. The last two tests pass their own overshoot, which Back curves take as a
 * strength and Flash as a count.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

constexpr Ease ALL[] = {Ease::Linear,     Ease::InSine,    Ease::OutSine,   Ease::InOutSine,  Ease::InQuad,
                        Ease::OutQuad,    Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InQuart,
                        Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,  Ease::InBack,     Ease::OutBack,
                        Ease::InOutBack,  Ease::OutBounce, Ease::InOutCirc, Ease::InExpo,     Ease::InOutExpo,
                        Ease::Flash};

// The range guards of EvaluateEase answer all four inputs before its switch, so this pins the
// clamping; the table below covers the formulas.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : ALL) {
        SCOPED_TRACE(EaseName(e));
        EXPECT_FLOAT_EQ(EvaluateEase(e, 0.0f), 0.0f);
        EXPECT_FLOAT_EQ(EvaluateEase(e, 1.0f), 1.0f);
        EXPECT_FLOAT_EQ(EvaluateEase(e, -1.0f), 0.0f);
        EXPECT_FLOAT_EQ(EvaluateEase(e, 2.0f), 1.0f);
    }
}

struct EasePoint {
    Ease ease;
    float t;
    float expected;
};

class EaseValueTest : public ::testing::TestWithParam<EasePoint> {};

TEST_P(EaseValueTest, MatchesTheCurve) {
    const EasePoint& p = GetParam();
    // The tolerance leaves room for float rounding and for expected values cut to five decimals.
    EXPECT_NEAR(EvaluateEase(p.ease, p.t), p.expected, 1e-4f) << EaseName(p.ease) << " at " << p.t;
}

// The rows carry no overshoot, so EvaluateEase uses its default. Flash is sampled at its turning
// points 1/3 and 2/3, where neighbouring strokes meet, so rounding into either stroke gives nearly
// the same value.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseValueTest,
    ::testing::Values(EasePoint{Ease::Linear, 0.3f, 0.3f}, EasePoint{Ease::InQuad, 0.5f, 0.25f},
                      EasePoint{Ease::OutQuad, 0.5f, 0.75f}, EasePoint{Ease::InCubic, 0.5f, 0.125f},
                      EasePoint{Ease::OutCubic, 0.5f, 0.875f}, EasePoint{Ease::InOutCubic, 0.25f, 0.0625f},
                      EasePoint{Ease::InOutCubic, 0.75f, 0.9375f}, EasePoint{Ease::InQuart, 0.5f, 0.0625f},
                      EasePoint{Ease::InOutQuart, 0.25f, 0.03125f}, EasePoint{Ease::InQuint, 0.5f, 0.03125f},
                      EasePoint{Ease::OutQuint, 0.5f, 0.96875f}, EasePoint{Ease::InSine, 0.5f, 0.29289f},
                      EasePoint{Ease::OutSine, 0.5f, 0.70711f}, EasePoint{Ease::InOutSine, 0.5f, 0.5f},
                      EasePoint{Ease::InOutCirc, 0.5f, 0.5f}, EasePoint{Ease::InExpo, 0.5f, 0.03125f},
                      EasePoint{Ease::InOutExpo, 0.5f, 0.5f}, EasePoint{Ease::OutBounce, 0.5f, 0.765625f},
                      EasePoint{Ease::InOutBack, 0.5f, 0.5f},
                      // Back with the standard overshoot 1.70158: the deepest dip of InBack is about -0.1.
                      EasePoint{Ease::InBack, 0.5f, -0.0876975f}, EasePoint{Ease::OutBack, 0.5f, 1.0876975f},
                      // Flash with the default amount: two flashes (up, down, up).
                      EasePoint{Ease::Flash, 1.0f / 3.0f, 1.0f}, EasePoint{Ease::Flash, 2.0f / 3.0f, 0.0f},
                      EasePoint{Ease::Flash, 1.0f / 6.0f, 0.5f}));

TEST(EaseTest, BackOvershootIsAdjustable) {
    float peak = 0;
    // The peak lies near t = 0.58, so steps of 0.01 come close enough to it for the tolerance
    // below.
    for (int i = 0; i <= 100; ++i)
        peak = std::max(peak, EvaluateEase(Ease::OutBack, i / 100.0f));
    EXPECT_NEAR(peak, 1.1f, 0.01f);  // the standard 10% overshoot
    // With overshoot 0 the formula shrinks to u * u * u + 1, which is OutCubic.
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::OutBack, 0.5f, 0.0f), EvaluateEase(Ease::OutCubic, 0.5f));
    // At t = 0.5 an overshoot of 3 gives 1.25, against about 1.088 for the default.
    EXPECT_GT(EvaluateEase(Ease::OutBack, 0.5f, 3.0f), EvaluateEase(Ease::OutBack, 0.5f));
}

TEST(EaseTest, FlashCountsItsFlashes) {
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Flash, 0.2f, 3.0f), 1.0f);  // 3 flashes: 5 strokes of 0.2
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Flash, 0.4f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(EvaluateEase(Ease::Flash, 0.5f, 0.0f), 0.5f);  // at least one: a plain rise
}

}  // namespace
}  // namespace engine
