/*
 * Checks that the settings file in content/configs decodes into the expected values, and that
 * enums are read from their names.
 */
#include "vendors/ads/AdsSimulationSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonError.h"

namespace vendors::ads {
namespace {

// Falls back to the working directory when the variable is unset; a file that cannot be opened
// gives an empty string.
std::string ConfigText() {
    const char* root = std::getenv("CATGAME_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/content/configs/AdsSimulationSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AdsSimulationSettings, ThePlaySettingsFileDecodes) {
    const std::string text = ConfigText();
    ASSERT_FALSE(text.empty());
    const auto s = engine::JsonCodec::Decode<AdsSimulationSettings>(text);
    EXPECT_FLOAT_EQ(s.LoadDelaySeconds, 1.0f);
    EXPECT_EQ(s.Rewarded.Show, ShowOutcome::Complete);
    EXPECT_EQ(s.Banner.LoadError, ErrorCode::NoFill);
    EXPECT_EQ(s.BidErrorCode, 204);
    // A partial document decodes too: two fields of one nested object are enough.
    EXPECT_EQ(engine::JsonCodec::Decode<AdsSimulationSettings>(
                  R"({"Interstitial": {"Load": "Fail", "LoadError": "NoNetwork"}})")
                  .Interstitial.LoadError,
              ErrorCode::NoNetwork);
}

}  // namespace
}  // namespace vendors::ads
