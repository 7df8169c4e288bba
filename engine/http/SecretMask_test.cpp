#include "engine/http/SecretMask.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(SecretMask, ShowsAtMostTheLastFourCharactersOfLongSecrets) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "***"},
        {"short", "***"},
        {"elevenchars", "***"},
        {"twelve-chars", "***hars"},
        {"sdk-token-0123456789", "***6789"},
    };
    for (const auto& [secret, masked] : cases) {
        EXPECT_EQ(MaskSecret(secret), masked) << secret;
    }
    EXPECT_EQ(MaskAuthorization("Bearer sdk-token-0123456789"), "Bearer ***6789");
    EXPECT_EQ(MaskAuthorization("sdk-token-0123456789"), "***6789");
    EXPECT_EQ(MaskAuthorization("Bearer abc"), "Bearer ***");
}

}  // namespace
}  // namespace engine
