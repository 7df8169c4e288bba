/*
 * Checks rays and planes with small hand-computed cases, mostly around horizontal planes whose
 * distances can be read off the y coordinate. Construction and side queries come first, then a
 * table of raycasts covers hits, planes behind the origin and parallel rays. Hits are confirmed a
 * second time by walking the ray to the reported distance and measuring how far that point is from
 * the plane.
 */
#include "engine/math/Plane.h"

#include <gtest/gtest.h>

#include "engine/math/Printers_test.h"
#include "engine/math/Ray.h"

namespace engine {
namespace {

TEST(Ray, NormalisesItsDirectionAndWalksAlongIt) {
    const Ray ray({1, 2, 3}, {0, 0, 5});
    EXPECT_EQ(ray.direction, Vector3::forward);
    // The direction was scaled from length 5 to 1, so GetPoint(2) moves two units, not ten.
    EXPECT_EQ(ray.GetPoint(2), Vector3(1, 2, 5));
    EXPECT_EQ(ray.GetPoint(-1), Vector3(1, 2, 2));
}

TEST(Plane, ConstructionNormalisesAndMeasuresSignedDistance) {
    const Plane ground(Vector3{0, 3, 0}, Vector3{5, 2, -1});
    EXPECT_EQ(ground.normal, Vector3::up);
    EXPECT_FLOAT_EQ(ground.distance, -2.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({7, 5, 9}), 3.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({0, 0, 0}), -2.0f);
    EXPECT_EQ(ground.ClosestPointOnPlane({7, 5, 9}), Vector3(7, 2, 9));
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));
    EXPECT_TRUE(ground.SameSide({0, 3, 0}, {9, 9, 9}));
    EXPECT_FALSE(ground.SameSide({0, 3, 0}, {0, 1, 0}));

    // The normal is scaled to unit length but the distance stays 4, which puts the plane at z = 4.
    const Plane byDistance(Vector3{0, 0, -2}, 4.0f);
    EXPECT_EQ(byDistance.normal, Vector3::back);
    EXPECT_FLOAT_EQ(byDistance.GetDistanceToPoint({0, 0, 4}), 0.0f);

    const Plane flipped = ground.Flipped();
    EXPECT_EQ(flipped.normal, Vector3::down);
    EXPECT_FLOAT_EQ(flipped.GetDistanceToPoint({7, 5, 9}), -3.0f);

    // Three points wound clockwise seen from above give an upward normal.
    const Plane fromPoints(Vector3{0, 1, 0}, Vector3{0, 1, 1}, Vector3{1, 1, 0});
    EXPECT_EQ(fromPoints.normal, Vector3::up);
    EXPECT_FLOAT_EQ(fromPoints.distance, -1.0f);
}

TEST(Plane, RaycastHitsOnlyInFrontAndReportsBehindAndParallel) {
    struct Case {
        const char* name;
        Plane plane;
        Ray ray;
        bool hit;
        float enter;
    };
    const Plane ground(Vector3::up, Vector3::zero);
    // The slanted ray drops 4 units along a direction whose y is -0.7071, so enter is 4 / 0.7071 =
    // 5.657.
    const Case cases[] = {
        {"straight down", ground, Ray({0, 5, 0}, Vector3::down), true, 5},
        {"slanted", ground, Ray({0, 4, 0}, {0, -1, 1}), true, 5.656854f},
        {"from below", ground, Ray({0, -2, 0}, Vector3::up), true, 2},
        {"behind", ground, Ray({0, 5, 0}, Vector3::up), false, -5},
        {"behind from below", ground, Ray({0, -3, 0}, Vector3::down), false, -3},
        {"parallel above", ground, Ray({0, 5, 0}, Vector3::forward), false, 0},
        {"parallel in plane", ground, Ray({0, 0, 0}, Vector3::right), false, 0},
        {"origin on plane", ground, Ray({1, 0, 1}, Vector3::down), false, 0},
        {"offset plane", Plane(Vector3::back, Vector3{0, 0, 10}), Ray({0, 0, 0}, Vector3::forward), true, 10},
    };
    for (const auto& c : cases) {
        // Raycast writes enter on a miss too; a path that left it untouched would show up as 123.
        float enter = 123.0f;
        EXPECT_EQ(c.plane.Raycast(c.ray, enter), c.hit) << c.name;
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.name;
        if (c.hit) {
            EXPECT_NEAR(c.plane.GetDistanceToPoint(c.ray.GetPoint(enter)), 0.0f, 1e-4f) << c.name;
        }
    }
}

}  // namespace
}  // namespace engine
