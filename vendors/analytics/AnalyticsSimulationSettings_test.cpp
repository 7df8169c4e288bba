/*
 * Checks that the settings file used in play decodes to a working setup, and that a status can be
 * given by name.
 */
#include "vendors/analytics/AnalyticsSimulationSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonError.h"

namespace vendors::analytics {
namespace {

std::string ConfigText() {
    // Without the variable the path is taken from the working directory.
    const char* root = std::getenv("CATGAME_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/content/configs/AnalyticsSimulationSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AnalyticsSimulationSettings, ThePlaySettingsFileDecodes) {
    const std::string text = ConfigText();
    // A file that can't be opened yields empty text, so this stops the test before decoding.
    ASSERT_FALSE(text.empty());
    const auto s = engine::JsonCodec::Decode<AnalyticsSimulationSettings>(text);
    EXPECT_EQ(s.Dependencies, DependencyStatus::Available);
    EXPECT_FALSE(s.AppInstanceIdFails);
    // Enum values are written as names, not numbers.
    EXPECT_EQ(
        engine::JsonCodec::Decode<AnalyticsSimulationSettings>(R"({"Dependencies": "UnavailableMissing"})")
            .Dependencies,
        DependencyStatus::UnavailableMissing);
}

}  // namespace
}  // namespace vendors::analytics
