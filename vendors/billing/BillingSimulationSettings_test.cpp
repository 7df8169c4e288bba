/*
 * Decodes the settings file the game plays with and checks a few of its values, then checks how
 * enum values are read from short JSON texts.
 */
#include "vendors/billing/BillingSimulationSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonError.h"

namespace vendors::billing {
namespace {

// Without CATGAME_SOURCE_DIR the path is relative to the working directory. A file that cannot be
// opened gives an empty string, which the test asserts against before decoding.
std::string ConfigText() {
    const char* root = std::getenv("CATGAME_SOURCE_DIR");
    std::ifstream in(std::string(root ? root : ".") + "/content/configs/BillingSimulationSettings.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BillingSimulationSettings, ThePlaySettingsFileDecodes) {
    const std::string text = ConfigText();
    ASSERT_FALSE(text.empty());
    const auto s = engine::JsonCodec::Decode<BillingSimulationSettings>(text);
    ASSERT_EQ(s.Products.size(), 6u);
    // 30 days of 86400 s; the weekly plan below has 7 * 86400 = 604800.
    EXPECT_EQ(s.Products[5].SubscriptionPeriodSeconds, 2592000) << "the monthly plan";
    EXPECT_EQ(s.Products[4].Type, ProductType::Subscription);
    EXPECT_EQ(s.Products[4].SubscriptionPeriodSeconds, 604800);
    EXPECT_EQ(s.Products[0].PriceMicros, 990000);
    EXPECT_EQ(s.Purchase, PurchaseOutcome::Succeed);
    EXPECT_EQ(s.FailureReason, PurchaseFailureReason::PaymentDeclined);
    EXPECT_THROW(engine::JsonCodec::Decode<BillingSimulationSettings>(R"({"Purchase": "Maybe"})"),
                 engine::JsonError);
    // An enum may be given by number, and the key matches in lower case too.
    EXPECT_EQ(engine::JsonCodec::Decode<BillingSimulationSettings>(R"({"purchase": 3})").Purchase,
              PurchaseOutcome::Pending);
}

}  // namespace
}  // namespace vendors::billing
