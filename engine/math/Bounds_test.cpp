/*
 * Checks how boxes built from a center and a full size report their corners, grow, test overlap
 * and answer ray queries. The first test changes the same box step by step, so its expectations
 * depend on the calls before them. The other two query a constant box that spans -1 to 1 on each
 * axis.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include "engine/math/Printers_test.h"

namespace engine {
namespace {

TEST(Bounds, CenterExtentsMinMaxAndEncapsulate) {
    Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(2, 4, 6));
    EXPECT_EQ(b.Size(), Vector3(2, 4, 6));

    b.Encapsulate(Vector3{-2, 1, 10});
    EXPECT_EQ(b.Min(), Vector3(-2, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(2, 4, 10));
    // The added box spans 9.5 to 10.5 in y and -0.5 to 0.5 in x and z, so only the upper y and
    // lower z faces move.
    b.Encapsulate(Bounds({0, 10, 0}, {1, 1, 1}));
    EXPECT_EQ(b.Max(), Vector3(2, 10.5f, 10));
    EXPECT_EQ(b.Min(), Vector3(-2, 0, -0.5f));
    b.Encapsulate(Vector3{0, 1, 1});  // inside: no change
    EXPECT_EQ(b.Min(), Vector3(-2, 0, -0.5f));
    EXPECT_EQ(b.Max(), Vector3(2, 10.5f, 10));

    Bounds e({0, 0, 0}, {2, 2, 2});
    // Half the amount goes to each side: extents go from 1 to 2, so the size goes from 2 to 4.
    e.Expand(2);
    EXPECT_EQ(e.Size(), Vector3(4, 4, 4));
    e.SetMinMax({1, 1, 1}, {3, 5, 7});
    EXPECT_EQ(e.center, Vector3(2, 3, 4));
    EXPECT_EQ(e.extents, Vector3(1, 2, 3));
}

TEST(Bounds, ContainsAndIntersectsIncludeTheFaces) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_TRUE(b.Contains({0, 0, 0}));
    EXPECT_TRUE(b.Contains({1, 1, 1}));
    EXPECT_TRUE(b.Contains({-1, 0.5f, 0}));
    EXPECT_FALSE(b.Contains({1.001f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
    EXPECT_TRUE(b.Intersects(Bounds({0.5f, 0.5f, 0.5f}, {0.1f, 0.1f, 0.1f})));
    EXPECT_FALSE(b.Intersects(Bounds({2.01f, 0, 0}, {2, 2, 2})));
    EXPECT_FALSE(b.Intersects(Bounds({0, 0, 5}, {2, 2, 2})));
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, -3}), Vector3(1, 0.5f, -1));
    // The nearest point is (1, 0, 0), 3 units away, and the result stays squared.
    EXPECT_FLOAT_EQ(b.SqrDistance({4, 0, 0}), 9.0f);
    EXPECT_FLOAT_EQ(b.SqrDistance({0.5f, 0, 0}), 0.0f);
}

TEST(Bounds, IntersectRayGivesTheEntryDistance) {
    struct Case {
        const char* name;
        Ray ray;
        bool hit;
        float distance;
    };
    const Bounds b({0, 0, 0}, {2, 2, 2});
    // The diagonal ray covers 2 units in both x and y before it enters, so its length is 2 *
    // sqrt(2), not 2. The slanted miss leaves the y range after 1 unit of x travel but needs 4 to
    // reach the x range.
    const Case cases[] = {
        {"head on", Ray({0, 0, -5}, Vector3::forward), true, 4},
        {"diagonal", Ray({-3, -3, 0}, {1, 1, 0}), true, 2.828427f},
        {"grazing an edge", Ray({-5, 1, 0}, Vector3::right), true, 4},
        {"from inside", Ray({0.5f, 0, 0}, Vector3::up), true, 0},
        {"miss", Ray({0, 3, -5}, Vector3::forward), false, 0},
        {"pointing away", Ray({0, 0, -5}, Vector3::back), false, 0},
        {"parallel outside the slab", Ray({2, 0, -5}, Vector3::forward), false, 0},
        {"slanted miss", Ray({-5, 0, 0}, {1, 1, 0}), false, 0},
    };
    for (const auto& c : cases) {
        // Starting at -1 proves that a miss writes 0 instead of leaving the argument alone.
        float distance = -1.0f;
        EXPECT_EQ(b.IntersectRay(c.ray, distance), c.hit) << c.name;
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.name;
        EXPECT_EQ(b.IntersectRay(c.ray), c.hit) << c.name;
    }
}

}  // namespace
}  // namespace engine
