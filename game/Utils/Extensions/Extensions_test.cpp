/*
 * Checks that shuffling only reorders a list and that remapping follows a straight line beyond its
 * input range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "game/Utils/Extensions/AdditionExtension.h"
#include "game/Utils/Extensions/MathUtils.h"

namespace game::Utils::Extensions {
namespace {

TEST(AdditionExtensionTest, ShuffleKeepsTheItemsAndLeavesTinyListsAlone) {
    std::vector<int> none;
    AdditionExtension::Shuffle(none);
    EXPECT_TRUE(none.empty());
    std::vector<std::string> one{"hat"};
    AdditionExtension::Shuffle(one);
    EXPECT_EQ(one, (std::vector<std::string>{"hat"}));

    std::vector<int> many(50);
    std::iota(many.begin(), many.end(), 0);
    bool moved = false;
    // A shuffle may by chance return the original order, so up to three tries are allowed before
    // the test fails.
    for (int attempt = 0; attempt < 3 && !moved; ++attempt) {
        std::vector<int> shuffled = many;
        AdditionExtension::Shuffle(shuffled);
        moved = shuffled != many;
        // Sorting must restore the original list, which proves that no item was lost or
        // duplicated.
        std::sort(shuffled.begin(), shuffled.end());
        EXPECT_EQ(shuffled, many);
    }
    EXPECT_TRUE(moved);
}

TEST(MathUtilsTest, RemapIsLinearAndUnclamped) {
    EXPECT_FLOAT_EQ(MathUtils::Remap(5, 0, 10, 100, 200), 150);
    EXPECT_FLOAT_EQ(MathUtils::Remap(-5, 0, 10, 100, 200), 50);
    // A reversed source range works too: (2 - 4) / (0 - 4) = 0.5.
    EXPECT_FLOAT_EQ(MathUtils::Remap(2, 4, 0, 0, 1), 0.5f);
}

}  // namespace
}  // namespace game::Utils::Extensions
