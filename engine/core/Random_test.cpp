/*
 * Checks that a seed repeats its sequence, that integer and float ranges keep their bounds, and
 * that points and shuffles come out well formed; a last test checks the text form of NewGuid. The
 * Random tests begin by fixing the seed, because the generator state is shared by the process and
 * would otherwise depend on what ran before.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "engine/core/Guid.h"

namespace engine {
namespace {

TEST(Random, SeedRepeatsTheSequence) {
    Random::InitState(1234);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Random::Range(0, 1000));
    // Saved after 20 draws, so the value read next is the 21st of the seed's sequence.
    const Random::State mid = Random::GetState();
    const float next = Random::Value();
    Random::InitState(1234);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Random::Range(0, 1000), first[static_cast<std::size_t>(i)]);
    Random::SetState(mid);
    EXPECT_EQ(Random::Value(), next);
}

TEST(Random, IntRangesExcludeTheUpperBound) {
    Random::InitState(7);
    struct Case {
        int min;
        int max;
        int low;
        int high;  // inclusive bounds of the results
    };
    // Equal bounds return 5 itself; 10..7 is reversed and excludes 7, so it yields 8, 9 and 10.
    for (const Case& c :
         {Case{0, 100, 0, 99}, Case{0, 2, 0, 1}, Case{-3, 3, -3, 2}, Case{5, 5, 5, 5}, Case{10, 7, 8, 10}}) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i)
            seen.insert(Random::Range(c.min, c.max));
        EXPECT_EQ(*seen.begin(), c.low) << c.min << ".." << c.max;
        EXPECT_EQ(*seen.rbegin(), c.high) << c.min << ".." << c.max;
        // With the lowest and highest value known, the count shows there are no gaps: -3..3 must
        // yield 6 distinct values.
        EXPECT_EQ(static_cast<int>(seen.size()), c.high - c.low + 1);
    }
    // Extremes do not overflow.
    for (int i = 0; i < 100; ++i) {
        // The span here is 4294967295, too wide for int, so this exercises the 64-bit arithmetic.
        const int v = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        EXPECT_LT(v, std::numeric_limits<int>::max());
    }
}

TEST(Random, FloatRangesIncludeBothEnds) {
    Random::InitState(3);
    float lo = 1;
    float hi = 0;
    for (int i = 0; i < 200000; ++i) {
        const float v = Random::Value();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float r = Random::Range(2.0f, 4.0f);
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 4.0f);
    }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    // Each exact end comes up about once in 16.7 million draws, so the test asks only that the
    // draws get close.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
    const float reversed = Random::Range(4.0f, 2.0f);
    EXPECT_TRUE(reversed >= 2.0f && reversed <= 4.0f);
}

TEST(Random, InsideShapesAndShuffle) {
    Random::InitState(11);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LE(Random::InsideUnitCircle().SqrMagnitude(), 1.0f);
        EXPECT_LE(Random::InsideUnitSphere().SqrMagnitude(), 1.0f);
        EXPECT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
    }
    std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
    Random::Shuffle(items);
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // A shuffle can leave 8 items in place, once in 40320 on average; the fixed seed makes the
    // outcome repeatable.
    EXPECT_NE(items, sorted);
}

TEST(Guid, VersionFourText) {
    const std::string a = NewGuid();
    ASSERT_EQ(a.size(), 36u);
    EXPECT_EQ(a[8], '-');
    EXPECT_EQ(a[14], '4');
    // Index 19 holds the UUID variant, whose leading bits 10 leave just 8, 9, a or b.
    EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
    EXPECT_NE(a, NewGuid());
}

}  // namespace
}  // namespace engine
