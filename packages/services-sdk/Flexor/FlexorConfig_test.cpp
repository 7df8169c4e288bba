/*
 * Checks FlexorConfig's lookups, its fallback for unknown keys and its refusal of duplicate keys.
 */
#include "packages/services-sdk/Flexor/FlexorConfig.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game::OrbexSdk::Flexor {
namespace {

using engine::JsonValue;

// One parameter keeps its default, the other gets a selected variant of another JSON type: the
// string "true" must win over the default false and read both as a boolean and as a string.
TEST(FlexorConfigTest, AnswersTheSelectedVariantByKey) {
    Parameter interval(1, "interTimeoutInSeconds", JsonValue(15));
    Parameter banner(2, "bannerEnabled", JsonValue(false));
    banner.SelectValueVariant(JsonValue("true"));
    const FlexorConfig config({interval, banner});

    EXPECT_TRUE(config.HasValue("interTimeoutInSeconds"));
    EXPECT_EQ(config.GetValue("interTimeoutInSeconds").LongValue(), 15);
    EXPECT_TRUE(config.GetValue("bannerEnabled").BoolValue());
    EXPECT_EQ(config.GetValue("bannerEnabled").StringValue(), "true");
}

TEST(FlexorConfigTest, AnUnknownKeyGivesTheIntegerZero) {
    const FlexorConfig config({Parameter(1, "known", JsonValue("x"))});
    EXPECT_FALSE(config.HasValue("unknown"));
    // Read through each conversion, since a caller may ask for the fallback as any of these types.
    const auto value = config.GetValue("unknown");
    EXPECT_FALSE(value.BoolValue());
    EXPECT_EQ(value.StringValue(), "0");
    EXPECT_EQ(value.DoubleValue(), 0);
    EXPECT_EQ(value.LongValue(), 0);
    EXPECT_FALSE(config.HasValue("Known")) << "keys are matched exactly";
}

TEST(FlexorConfigTest, TwoParametersWithOneKeyAreRefused) {
    EXPECT_THROW(FlexorConfig({Parameter(1, "same", JsonValue(1)), Parameter(2, "same", JsonValue(2))}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace game::OrbexSdk::Flexor
