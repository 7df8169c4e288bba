/*
 * Checks Storage against the preferences store beneath it, reading raw keys to prove the prefix
 * and the stored form.
 */
#include "packages/services-sdk/Core/Utils/Storage.h"

#include <gtest/gtest.h>

#include "packages/services-sdk/Core/Utils/StorageUtils.h"
#include "packages/services-sdk/SdkTestEnvironment_test.h"

namespace game::OrbexSdk::Core::Utils {
namespace {

class StorageTest : public ::testing::Test {
protected:
    // Storage works on the current OrbexRuntime, so one must be started before any test body runs.
    StorageTest() { _env.StartOrbex(); }
    testing::SdkTestEnvironment _env;
};

TEST_F(StorageTest, KeysAreStoredUnderThePrefix) {
    EXPECT_EQ(StorageUtils::GetKey("TALLIX/ED"), "@ORBEX_SDK/TALLIX/ED");

    Storage::SetString("USER_PROPERTIES", R"({"a":1})");
    Storage::SetBoot("FLEXOR/INFL", true);
    EXPECT_EQ(_env.Prefs().GetString("@ORBEX_SDK/USER_PROPERTIES"), R"({"a":1})");
    // The fallback -1 is neither 1 nor 0, so a missing key cannot pass for a stored bool, here or
    // after the change to false.
    EXPECT_EQ(_env.Prefs().GetInt("@ORBEX_SDK/FLEXOR/INFL", -1), 1);
    // The bare key must stay free for other users of the same store.
    EXPECT_FALSE(_env.Prefs().HasKey("USER_PROPERTIES"));

    EXPECT_EQ(Storage::GetString("USER_PROPERTIES"), R"({"a":1})");
    EXPECT_TRUE(Storage::GetBool("FLEXOR/INFL"));
    Storage::SetBoot("FLEXOR/INFL", false);
    EXPECT_EQ(_env.Prefs().GetInt("@ORBEX_SDK/FLEXOR/INFL", -1), 0);
    EXPECT_FALSE(Storage::GetBool("FLEXOR/INFL"));
}

TEST_F(StorageTest, AbsentKeysReadAsEmptyAndFalse) {
    EXPECT_EQ(Storage::GetString("never written"), "");
    EXPECT_FALSE(Storage::GetBool("never written"));
    // Written directly to the store, because SetBoot can only produce 1 or 0.
    _env.Prefs().SetInt("@ORBEX_SDK/two", 2);
    EXPECT_TRUE(Storage::GetBool("two")) << "any integer but 0 is true";
}

}  // namespace
}  // namespace game::OrbexSdk::Core::Utils
