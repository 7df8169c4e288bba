/*
 * Decodes the settings file the game ships with and checks a few values, so that a file which no
 * longer fits the struct is noticed by the tests.
 */
#include "vendors/device/DeviceSimulationSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonError.h"

namespace vendors::device {
namespace {

// Falls back to the working directory when the variable is not set. A file that cannot be opened
// gives an empty string, which the test reports before it tries to decode.
std::string ConfigText() {
    const char* root = std::getenv("CATGAME_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/content/configs/DeviceSimulationSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DeviceSimulationSettings, ThePlaySettingsFileDecodes) {
    const std::string text = ConfigText();
    ASSERT_FALSE(text.empty());
    const auto s = engine::JsonCodec::Decode<DeviceSimulationSettings>(text);
    EXPECT_EQ(s.Model, "Catphone 1");
    EXPECT_EQ(s.Display.densityDpi, 420);
    EXPECT_EQ(s.Display.heightPixels, 2340);
}

}  // namespace
}  // namespace vendors::device
