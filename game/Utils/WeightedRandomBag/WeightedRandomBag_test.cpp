/*
 * Checks the bag's draws against a second generator with the same seed. Draws repeats the bag's
 * arithmetic, so a test that calls both once per round knows the r behind each result and can work
 * out the entry to expect. Other tests cover repeatability, a zero total, empty bags and negative
 * weights.
 */
#include "game/Utils/WeightedRandomBag/WeightedRandomBag.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace game::Utils::WeightedRandomBag {
namespace {

// Fixed, so that the sampled counts are the same in each run.
constexpr std::uint64_t SEED = 20240601;

// The draws the bag makes from a seeded source: u uniform in [0, 1), r = u x total.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : _rand(seed) {}
    // Dropping 11 of the 64 bits leaves 53, the precision of a double, and the factor 2^-53 scales
    // them into [0, 1). Each call takes one number from the generator, as GetRandom does, which
    // keeps the two in step.
    double NextR(double total) { return static_cast<double>(_rand() >> 11) * 0x1.0p-53 * total; }

private:
    std::mt19937_64 _rand;
};

TEST(WeightedRandomBagTest, EachDrawIsTheFirstEntryWhoseRunningTotalReachesR) {
    WeightedRandomBag<std::string> bag(SEED);
    bag.AddEntry("x", 1.0);
    // The running total stays at 1, the same as for x, so the search stops at x first and y cannot
    // come out.
    bag.AddEntry("y", 0.0);
    bag.AddEntry("z", 3.0);
    ASSERT_EQ(bag.AccumulatedWeight(), 4.0);

    Draws draws(SEED);
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) {
        const double r = draws.NextR(4.0);
        const std::string expected = r <= 1.0 ? "x" : "z";  // r in [0, 1] gives x, (1, 4) gives z
        const std::string got = bag.GetRandom();
        ASSERT_EQ(got, expected) << "draw " << i << " r=" << r;
        ++counts[got];
    }
    EXPECT_EQ(counts.count("y"), 0u);
    // The expected share of z is 3 / 4 = 0.75, with some room for the scatter of 4000 draws.
    EXPECT_NEAR(counts["z"] / 4000.0, 0.75, 0.03);
}

TEST(WeightedRandomBagTest, TheSameSeedRepeatsTheSameDraws) {
    WeightedRandomBag<int> first(SEED), second(SEED);
    for (int i = 0; i < 10; ++i) {
        first.AddEntry(i, 1.0 + i);
        second.AddEntry(i, 1.0 + i);
    }
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(first.GetRandom(), second.GetRandom());
    }
}

TEST(WeightedRandomBagTest, AZeroTotalGivesTheFirstEntryAndAnEmptyBagTheDefault) {
    WeightedRandomBag<std::string> zero(SEED);
    // With a total of 0, r is 0 for any u, and the first running total, also 0, already reaches
    // it.
    zero.AddEntry("first", 0.0);
    zero.AddEntry("second", 0.0);
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(zero.GetRandom(), "first");
    }

    WeightedRandomBag<int> emptyNumbers(SEED);
    EXPECT_EQ(emptyNumbers.GetRandom(), 0);
    WeightedRandomBag<std::shared_ptr<int>> emptyObjects(SEED);
    EXPECT_EQ(emptyObjects.GetRandom(), nullptr);
}

TEST(WeightedRandomBagTest, NegativeWeightsFollowTheWalkInOrderOfAddition) {
    // Totals 2, -1, 1: the walk returns the first entry reaching r, which the running totals'
    // order alone would not give.
    WeightedRandomBag<char> bag(SEED);
    bag.AddEntry('a', 2.0);
    // This weight switches the bag from binary search to the walk, because the totals now fall
    // from 2 to -1.
    bag.AddEntry('b', -3.0);
    bag.AddEntry('c', 2.0);
    Draws draws(SEED);
    for (int i = 0; i < 200; ++i) {
        const double r = draws.NextR(1.0);
        ASSERT_EQ(bag.GetRandom(), 'a') << r;  // r <= 1 <= 2
    }
}

}  // namespace
}  // namespace game::Utils::WeightedRandomBag
