/*
 * Checks that the chance decodes from its underscored key, and that the shipped config loads
 * quietly with a value from 0 to 1.
 */
#include "game/Locations/Bath/Common/BathConfig.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/LogCapture.h"
#include "engine/json/JsonCodec.h"

namespace game::Locations::Bath::Common {
namespace {

TEST(BathConfigTest, ReadsTheChanceUnderItsFieldName) {
    EXPECT_FLOAT_EQ(
        engine::JsonCodec::Decode<BathConfig>(R"({"_toiletDirtyChance": 0.25})").ToiletDirtyChance(), 0.25f);
}

TEST(BathConfigTest, ShippedAssetLoadsWithoutAWarningAndHoldsAChance) {
    // The capture must exist before the assets are opened, so that a message logged at any point
    // of the load is counted below.
    engine::LogCapture log;
    engine::Assets assets(CATGAME_SOURCE_CONTENT_DIR);
    const auto config = assets.LoadConfig<BathConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(log.Entries().size(), 0u);
    EXPECT_GE(config->ToiletDirtyChance(), 0.0f);
    EXPECT_LE(config->ToiletDirtyChance(), 1.0f);
}

}  // namespace
}  // namespace game::Locations::Bath::Common
