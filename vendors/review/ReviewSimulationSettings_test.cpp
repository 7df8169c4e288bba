/*
 * Decodes the review settings file from the content folder and checks two of its values.
 */
#include "vendors/review/ReviewSimulationSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonError.h"

namespace vendors::review {
namespace {

std::string ConfigText() {
    // Without the variable, the path is taken from the working directory.
    const char* root = std::getenv("CATGAME_SOURCE_DIR");
    // A file that cannot be opened leaves the text empty, which the test's first assertion catches
    // before decoding.
    std::ifstream in(std::string(root ? root : ".") + "/content/configs/ReviewSimulationSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(ReviewSimulationSettings, ThePlaySettingsFileDecodes) {
    const std::string text = ConfigText();
    ASSERT_FALSE(text.empty());
    const auto s = engine::JsonCodec::Decode<ReviewSimulationSettings>(text);
    EXPECT_EQ(s.RequestError, ReviewErrorCode::NoError);
    EXPECT_FLOAT_EQ(s.AnswerDelaySeconds, 0.2f);
}

}  // namespace
}  // namespace vendors::review
