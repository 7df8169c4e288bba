/*
 * Checks the spline's shape, its even spacing by length and its handling of unusual input,
 * comparing evaluated points with worked-out ones or with each other. SplineTest supplies a
 * runtime and Make, which builds a spline on a new GameObject. SplineOutOfRange extends it with a
 * table of t values, each paired with an in-range value that must give the same point.
 */
#include "engine/render/SplineContainer.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class SplineTest : public ::testing::Test {
protected:
    // The setters may run in any order, since each just marks the curve dirty and nothing is
    // measured until it is first needed.
    SplineContainer& Make(std::vector<Vector3> knots, SplineType type = SplineType::CatmullRom,
                          bool closed = false) {
        SplineContainer& spline = GameObject::Create("Path").AddComponent<SplineContainer>();
        spline.SetType(type);
        spline.SetClosed(closed);
        spline.SetKnots(std::move(knots));
        return spline;
    }

    Runtime _runtime;
};

TEST_F(SplineTest, CatmullRomPassesThroughTheKnotsAtTheirShareOfTheLength) {
    // An L: 4 along x, then 2 up y. The curve bends a little at the corner, so the knots sit at
    // about 2/3 and 1 of the length.
    SplineContainer& spline = Make({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}});
    ExpectNear(spline.EvaluatePosition(0), {0, 0, 0});
    ExpectNear(spline.EvaluatePosition(1), {4, 2, 0});
    // The point nearest the corner knot along the curve is the knot itself.
    float best = 1e9f;
    // The curve is a little over 6 long, so the 1001 samples lie about 0.006 apart and one falls
    // within 0.01 of the knot.
    for (int i = 0; i <= 1000; ++i) {
        best = std::min(best, Vector3::Distance(spline.EvaluatePosition(i / 1000.0f), {4, 0, 0}));
    }
    EXPECT_LT(best, 0.01f);
    // The straight path is 4 + 2 = 6, and a curve through the same knots can't be shorter.
    EXPECT_GT(spline.Length(), 6.0f);
    EXPECT_LT(spline.Length(), 6.5f);
}

TEST_F(SplineTest, EqualStepsOfTAreEqualDistancesAlongTheCurve) {
    // Knots far from evenly spaced: parameter steps would crowd into the short segment.
    SplineContainer& spline = Make({{0, 0, 0}, {1, 0, 0}, {5, 1, 0}, {10, 0, 0}});
    const int steps = 20;
    const float expected = spline.Length() / steps;
    for (int i = 0; i < steps; ++i) {
        // Straight distances fall slightly short of the length along a bend, hence the tolerance
        // of 5 percent.
        const float d = Vector3::Distance(spline.EvaluatePosition(static_cast<float>(i) / steps),
                                          spline.EvaluatePosition(static_cast<float>(i + 1) / steps));
        EXPECT_NEAR(d, expected, expected * 0.05f) << "step " << i;
    }
}

// T is the value passed in, Equivalent the one within 0..1 that must land on the same point.
struct OutOfRange {
    const char* Name;
    bool Closed;
    float T;
    float Equivalent;
};

class SplineOutOfRange : public SplineTest, public ::testing::WithParamInterface<OutOfRange> {};

TEST_P(SplineOutOfRange, OpenCurvesClampClosedOnesGoRound) {
    const OutOfRange& c = GetParam();
    SplineContainer& spline =
        Make({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}}, SplineType::CatmullRom, c.Closed);
    ExpectNear(spline.EvaluatePosition(c.T), spline.EvaluatePosition(c.Equivalent));
}

constexpr float INF = std::numeric_limits<float>::infinity();

// The finite closed cases subtract the floor of t: 7.5 - 7 = 0.5 and -0.25 + 1 = 0.75. Infinity
// has no such remainder, so it maps to the end of an open curve and the start of a closed one.
INSTANTIATE_TEST_SUITE_P(Cases, SplineOutOfRange,
                         ::testing::Values(OutOfRange{"OpenAboveOne", false, 1.7f, 1.0f},
                                           OutOfRange{"OpenBelowZero", false, -0.4f, 0.0f},
                                           OutOfRange{"OpenInfinity", false, INF, 1.0f},
                                           OutOfRange{"OpenNaN", false, std::nanf(""), 0.0f},
                                           OutOfRange{"ClosedAboveOne", true, 1.25f, 0.25f},
                                           OutOfRange{"ClosedManyTurns", true, 7.5f, 0.5f},
                                           OutOfRange{"ClosedBelowZero", true, -0.25f, 0.75f},
                                           OutOfRange{"ClosedInfinity", true, INF, 0.0f}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SplineTest, ClosedCurveReturnsToItsFirstKnot) {
    SplineContainer& spline =
        Make({{0, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}}, SplineType::CatmullRom, true);
    EXPECT_EQ(spline.SegmentCount(), 4);
    ExpectNear(spline.EvaluatePosition(1.0f), {0, 0, 0});
    // A thousandth of a loop a little over 12 long is about 0.013, well inside 0.05, so a jump at
    // the seam would show.
    ExpectNear(spline.EvaluatePosition(0.999f), spline.EvaluatePosition(0.0f), 0.05f);
}

TEST_F(SplineTest, BezierFollowsItsControlPointsAndIgnoresAnIncompleteSegment) {
    // A symmetric arch: the middle of the curve is at 3/4 of the controls' height.
    SplineContainer& spline =
        Make({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}, {9, 9, 9}}, SplineType::Bezier);
    // (5 - 1) / 3 = 1, so the fifth knot takes no part.
    EXPECT_EQ(spline.SegmentCount(), 1);
    ExpectNear(spline.EvaluatePosition(0), {0, 0, 0});
    // By symmetry half the length is u = 0.5, where y is 3/4 of 4.
    ExpectNear(spline.EvaluatePosition(0.5f), {2, 3, 0}, 1e-2f);
    ExpectNear(spline.EvaluatePosition(1), {4, 0, 0});
    // Closed: three knots per segment, the last one returning to the start.
    spline.SetKnots({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}, {2, -1, 0}, {1, -1, 0}});
    spline.SetClosed(true);
    // 6 / 3 = 2; the second segment runs over knots 3, 4 and 5 and wraps to knot 0.
    EXPECT_EQ(spline.SegmentCount(), 2);
    ExpectNear(spline.EvaluatePosition(1.0f), {0, 0, 0});
}

TEST_F(SplineTest, PositionsStayInTheSplinesOwnSpace) {
    SplineContainer& spline = Make({{0, 0, 0}, {2, 0, 0}});
    spline.GetTransform().SetPosition({10, 5, 0});
    spline.GetTransform().SetEulerAngles({0, 90, 0});
    ExpectNear(spline.EvaluatePosition(0.5f), {1, 0, 0});
    // Turning 90 degrees about y takes +x to -z, so (1, 0, 0) becomes (0, 0, -1) before the
    // position is added.
    ExpectNear(spline.GetTransform().TransformPoint(spline.EvaluatePosition(0.5f)), {10, 5, -1});
}

TEST_F(SplineTest, FewKnotsGiveTheOriginOrTheOnlyKnot) {
    SplineContainer& spline = Make({});
    ExpectNear(spline.EvaluatePosition(0.3f), Vector3::zero);
    spline.SetKnots({{1, 2, 3}});
    ExpectNear(spline.EvaluatePosition(0.3f), {1, 2, 3});
    // Two equal knots do make a segment, but of length 0, so this reaches the zero-length return
    // instead of the one for no segments.
    spline.SetKnots({{1, 2, 3}, {1, 2, 3}});
    ExpectNear(spline.EvaluatePosition(0.7f), {1, 2, 3});
}

}  // namespace
}  // namespace engine
