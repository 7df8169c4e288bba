/*
 * Checks index lookup, the weight range, the change event and the error path for bad indices on a
 * renderer with two shapes.
 */
#include "engine/anim/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

TEST(SkinnedMeshRendererTest, WeightsRunFromZeroToOneHundred) {
    Runtime runtime;
    auto& splat = GameObject::Create("Splat").AddComponent<SkinnedMeshRenderer>();
    EXPECT_EQ(splat.AddBlendShape("Flat"), 0);
    EXPECT_EQ(splat.AddBlendShape("Wide"), 1);
    EXPECT_EQ(splat.GetBlendShapeIndex("Wide"), 1);
    EXPECT_EQ(splat.GetBlendShapeIndex("Tall"), -1);
    std::vector<std::pair<int, float>> changes;
    splat.WeightChanged().Add([&](int i, float w) { changes.emplace_back(i, w); });

    struct Case {
        float set;
        float read;
    };
    // The cases run in order on one shape, each starting from the weight before. The first 0, the
    // 150 after 100 and the NaN after -3 change nothing, which leaves three events.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{42.5f, 42.5f}, Case{100.0f, 100.0f}, Case{150.0f, 100.0f},
                          Case{-3.0f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        splat.SetBlendShapeWeight(1, c.set);
        EXPECT_FLOAT_EQ(splat.GetBlendShapeWeight(1), c.read) << c.set;
    }
    EXPECT_EQ(changes, (std::vector<std::pair<int, float>>{{1, 42.5f}, {1, 100.0f}, {1, 0.0f}}));
    EXPECT_FLOAT_EQ(splat.GetBlendShapeWeight(0), 0.0f);

    LogCapture log;
    // With two shapes, 2 is just past the end; this call and the read at -1 log one error each.
    splat.SetBlendShapeWeight(2, 50.0f);
    EXPECT_FLOAT_EQ(splat.GetBlendShapeWeight(-1), 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
}  // namespace engine
