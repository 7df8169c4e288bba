/*
 * Decodes the settings file used in play and checks its main choices, so an edit that changes them
 * fails here.
 */
#include "vendors/attribution/AttributionSimulationSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonError.h"

namespace vendors::attribution {
namespace {

std::string ConfigText() {
    // Without the variable the path is relative to the working directory.
    const char* root = std::getenv("CATGAME_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/content/configs/AttributionSimulationSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AttributionSimulationSettings, ThePlaySettingsFileDecodes) {
    const std::string text = ConfigText();
    // An unopened file reads as empty text, so a wrong path stops here, before decoding.
    ASSERT_FALSE(text.empty());
    const auto s = engine::JsonCodec::Decode<AttributionSimulationSettings>(text);
    EXPECT_EQ(s.Conversion, CallbackOutcome::Succeed);
    EXPECT_EQ(s.Record.AfStatus, "Non-organic");
    EXPECT_EQ(s.AppOpen, CallbackOutcome::NeverAnswer);
}

}  // namespace
}  // namespace vendors::attribution
