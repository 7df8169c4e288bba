/*
 * Checks the configuration assets and classes from three sides: the shipped files decode and agree
 * with the class fields, the remote defaults turn into the expected texts, and a local analytics
 * file is laid over the shipped keys without leaking its content to the log. The first group reads
 * the real content directory, while the override tests write to a temporary one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/LogCapture.h"
#include "engine/json/JsonCodec.h"
#include "game/Configs/AdsConfig.h"
#include "game/Configs/AnalyticsConfig.h"
#include "game/Configs/RateUsConfig.h"
#include "game/Configs/RateUsSettings.h"
#include "game/Configs/RemoteConfigDefaults.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Configs {
namespace {

// Without the environment variable the path is "./content", so the tests must then run from the
// source root.
std::filesystem::path ContentRoot() {
    const char* source = std::getenv("CATGAME_SOURCE_DIR");
    return std::filesystem::path(source ? source : ".") / "content";
}

TEST(ShippedConfigsTest, EveryConfigurationAssetDecodes) {
    engine::Assets assets(ContentRoot());
    EXPECT_NO_THROW(assets.LoadConfig<RemoteConfigDefaults>());
    EXPECT_NO_THROW(assets.LoadConfig<AdsConfig>());
    EXPECT_NO_THROW(assets.LoadConfig<AnalyticsConfig>());
    EXPECT_NO_THROW(assets.LoadConfig<RateUsConfig>());
    EXPECT_NO_THROW(assets.LoadConfig<RateUsSettings>());
}

// A key missing from the file is found by name; an extra key shows only in the count.
TEST(ShippedConfigsTest, RemoteDefaultsFileListsEveryFieldAndShipsNoSecret) {
    std::ifstream file(ContentRoot() / "configs" / "RemoteConfigDefaults.json");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const engine::JsonValue shipped = engine::JsonValue::Parse(text);
    RemoteConfigDefaults classDefaults;
    std::set<std::string> missing;
    for (const auto& [key, value] : classDefaults.GetDefaults().AsObject()) {
        if (!shipped.Contains(key)) {
            missing.insert(key);
        }
    }
    // The message is evaluated only on failure, when the set has an element, so begin() can be
    // dereferenced.
    EXPECT_TRUE(missing.empty()) << *missing.begin();
    // With no class key missing, equal sizes prove that the file has no additional key.
    EXPECT_EQ(shipped.AsObject().size(), classDefaults.GetDefaults().AsObject().size());

    engine::Assets assets(ContentRoot());
    const auto keys = assets.LoadConfig<AnalyticsConfig>()->AndroidAnalyticsKeys();
    EXPECT_EQ(keys.orbexApiKey, "");
}

// The cases cover the branches of TextOf: integers, a negative number, a boolean, a fraction, an
// empty text, null, an empty list and a record indented by two spaces.
TEST(RemoteConfigDefaultsTest, TextFormsOfTheClassDefaults) {
    RemoteConfigDefaults defaults;
    struct Case {
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"hitsForKnockdown", "3"},
        {"userExhaustionPerDay", "-50"},
        {"ForceDefaults", "False"},
        {"currencyExchangeRate", "0.5"},
        {"streetPipeCooldown", "0"},
        {"privacyUrl", ""},
        {"sleepBySecondImpact", ""},
        {"restrictedAdsPlacements", "[]"},
        {"tvStandSetup", "{\n  \"StandMode\": 0,\n  \"NextVideoOnClick\": false,\n  \"PlayAudio\": false\n}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaults.GetDefaultText(c.key), std::string(c.text)) << c.key;
    }
    // An unknown key gives nothing, which differs from the empty text of a null or empty field.
    EXPECT_EQ(defaults.GetDefaultText("networkStatusByRequest"), std::nullopt);
}

TEST(RemoteConfigDefaultsTest, DefaultsObjectIsTakenOnce) {
    RemoteConfigDefaults defaults;
    EXPECT_EQ(defaults.GetDefaultText("skipSleepPrice"), "50");
    // The first read has already built the snapshot, so this change must not show.
    defaults.skipSleepPrice = 7;
    EXPECT_EQ(defaults.GetDefaultText("skipSleepPrice"), "50");
}

// GoogleTest makes a new fixture for each test, so no override file carries over from one to the
// next.
class AnalyticsOverrideTest : public ::testing::Test {
protected:
    void Write(const std::string& text) {
        std::ofstream(_dir.Path() / std::string(AnalyticsConfig::LOCAL_OVERRIDE_FILE)) << text;
    }
    // One member is empty and one is filled, so a test can see both what was replaced and what was
    // kept.
    AnalyticsConfig Shipped() {
        AnalyticsConfig config;
        engine::JsonCodec::DecodeInto(
            R"({"_androidAnalyticsKeys": {"orbexApiKey": "", "appsFlyerAppId": "app.id"}})", config);
        return config;
    }
    Utils::Testing::TempDir _dir;
};

TEST_F(AnalyticsOverrideTest, LocalFileOverridesOnlyTheMembersItNames) {
    Write(R"({"_androidAnalyticsKeys": {"orbexApiKey": "s3cr3t-token"}})");
    AnalyticsConfig config = Shipped();
    // Capturing starts after the configuration is built, so the entries come from the override
    // alone.
    engine::LogCapture log;
    config.ApplyLocalOverride(_dir.Path());
    EXPECT_EQ(config.AndroidAnalyticsKeys().orbexApiKey, "s3cr3t-token");
    EXPECT_EQ(config.AndroidAnalyticsKeys().appsFlyerAppId, "app.id");
    EXPECT_FALSE(log.Contains("s3cr3t-token"));
}

TEST_F(AnalyticsOverrideTest, BrokenLocalFileChangesNothingAndIsNotQuoted) {
    // The text breaks off after the secret, so decoding fails with the secret already in the
    // input.
    Write(R"({"_androidAnalyticsKeys": {"orbexApiKey": "s3cr3t-token", )");
    AnalyticsConfig config = Shipped();
    engine::LogCapture log;
    config.ApplyLocalOverride(_dir.Path());
    EXPECT_EQ(config.AndroidAnalyticsKeys().orbexApiKey, "");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    // A shorter piece of the token is searched for, so even a partial quote would be found.
    EXPECT_FALSE(log.Contains("s3cr3t"));
}

// A missing file is the normal case and must log neither an error nor an information line.
TEST_F(AnalyticsOverrideTest, NoLocalFileIsSilent) {
    AnalyticsConfig config = Shipped();
    engine::LogCapture log;
    config.ApplyLocalOverride(_dir.Path());
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace game::Configs
