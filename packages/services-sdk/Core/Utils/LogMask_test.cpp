/*
 * Checks the masking of JSON members and the trimming of parser messages, using made-up purchase
 * data.
 */
#include "packages/services-sdk/Core/Utils/LogMask.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game::OrbexSdk::Core::Utils {
namespace {

using engine::JsonValue;

TEST(LogMaskTest, PurchaseSecretsAreMaskedAtAnyDepthAndOtherMembersKept) {
    // Covers a name in capitals, members inside objects and arrays, a text too short to show its
    // last four characters, a null, and an object under a secret name.
    const JsonValue value = JsonValue::Parse(R"({
        "token": "orbex-token-1234567890",
        "product_id": "gems_100",
        "ORDER_ID": "GPA.3345-7781-2290-11873",
        "transaction": {"orderId": "short", "purchaseToken": null, "revenue": 1.99},
        "events": [{"event_params": {"purchase_token": "tok-abcdefghijkl", "receipt": {"Payload": "x"}}}]})");
    const JsonValue masked = LogMask::MaskSecretMembers(value);
    EXPECT_EQ(masked, JsonValue::Parse(R"({
        "token": "***7890",
        "product_id": "gems_100",
        "ORDER_ID": "***1873",
        "transaction": {"orderId": "***", "purchaseToken": null, "revenue": 1.99},
        "events": [{"event_params": {"purchase_token": "***ijkl", "receipt": "***"}}]})"));
}

TEST(LogMaskTest, ParserMessagesLoseTheirExcerptOfTheInput) {
    std::string message;
    try {
        // The stray word after the string makes the parser fail once it has already read the
        // secret.
        JsonValue::Parse(R"({"purchaseToken": "tok-secret-abcdef" oops})");
    } catch (const std::exception& e) {
        message = e.what();
    }
    // Without this precondition the next check could pass although nothing had been removed.
    ASSERT_NE(message.find("tok-secret"), std::string::npos) << "the parser quotes its input";
    const std::string clean = LogMask::WithoutInputExcerpt(message);
    EXPECT_EQ(clean.find("tok-secret"), std::string::npos) << clean;
    // The position of the error comes before the excerpt and must survive.
    EXPECT_NE(clean.find("line 1"), std::string::npos) << clean;
    EXPECT_EQ(LogMask::WithoutInputExcerpt("no address"), "no address");
}

}  // namespace
}  // namespace game::OrbexSdk::Core::Utils
