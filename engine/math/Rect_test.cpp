/*
 * Pins down the edge rules of Rect: how corners and centre follow from position and size, which
 * boundary points count as inside, and when two rectangles overlap. The containment and overlap
 * tests run a table of cases against one fixed rectangle. They then query a rectangle of negative
 * size with and without allowInverse.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include "engine/math/Printers_test.h"

namespace engine {
namespace {

TEST(Rect, EdgesCenterAndMinMaxRect) {
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.XMin(), 10.0f);
    EXPECT_EQ(r.XMax(), 40.0f);
    EXPECT_EQ(r.YMin(), 20.0f);
    EXPECT_EQ(r.YMax(), 60.0f);
    EXPECT_EQ(r.Min(), Vector2(10, 20));
    EXPECT_EQ(r.Max(), Vector2(40, 60));
    EXPECT_EQ(r.Center(), Vector2(25, 40));
    EXPECT_EQ(r.Size(), Vector2(30, 40));
    EXPECT_EQ(Rect::MinMaxRect(10, 20, 40, 60), r);
    // Moving the centre keeps the size, so the corner lands at 0 - 30 / 2 = -15 and 0 - 40 / 2 =
    // -20.
    r.SetCenter({0, 0});
    EXPECT_EQ(r.Position(), Vector2(-15, -20));
    EXPECT_EQ(Rect(Vector2(1, 2), Vector2(3, 4)), Rect(1, 2, 3, 4));
}

TEST(Rect, ContainsIncludesTheMinimumEdgesOnly) {
    const Rect r(0, 0, 10, 5);
    struct Case {
        Vector2 p;
        bool inside;
    };
    const Case cases[] = {{{0, 0}, true},  {{5, 2}, true},       {{9.99f, 4.99f}, true}, {{10, 2}, false},
                          {{5, 5}, false}, {{-0.01f, 2}, false}, {{5, -1}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(r.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    }
    EXPECT_TRUE(r.Contains(Vector3{5, 2, 100}));  // z is ignored

    // Spans the same area as r once normalised; unnormalised, the test 5 >= 10 already fails.
    const Rect inverted(10, 5, -10, -5);
    EXPECT_FALSE(inverted.Contains(Vector2{5, 2}));
    EXPECT_TRUE(inverted.Contains(Vector2{5, 2}, true));
}

TEST(Rect, OverlapsNeedsSharedInterior) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool overlaps;
    };
    const Case cases[] = {
        {{5, 5, 10, 10}, true},   {{2, 2, 1, 1}, true},
        {{-5, -5, 20, 20}, true}, {{10, 0, 5, 5}, false},  // touching edge
        {{0, 10, 5, 5}, false},   {{20, 20, 1, 1}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << ", " << c.other.y;
        // Overlap is symmetric, so each case must give the same answer with the operands swapped.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other.x << ", " << c.other.y;
    }
    // Normalises to (5, 5, 10, 10), which shares the area from (5, 5) to (10, 10) with r.
    const Rect inverted(15, 15, -10, -10);
    EXPECT_FALSE(r.Overlaps(inverted));
    EXPECT_TRUE(r.Overlaps(inverted, true));
}

}  // namespace
}  // namespace engine
