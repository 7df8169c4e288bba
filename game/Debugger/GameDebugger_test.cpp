/*
 * Tests the debug menu from the console's buttons down to the services behind them. The fixture
 * binds fakes that count, store or keep balances, installs the real DebuggerInstaller, and
 * completes the remote configuration by hand to let the console start. Tests then press buttons or
 * set fields by category and name and look at the fakes, the haptics state or the captured log.
 * One test works without a container to cover the bare debugger.
 */
#include "game/Debugger/GameDebugger.h"

#include <gtest/gtest.h>

#include "engine/rx/ReactiveProperty.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "engine/json/JsonCodec.h"
#include "engine/prefs/Preferences.h"
#include "game/Debugger/DebugCustomAppsFlyerCampaign.h"
#include "game/Debugger/DebugOptions.h"
#include "game/Debugger/DebuggerInstaller.h"
#include "game/Utils/Testing/TempDir.h"
#include "vendors/debugconsole/DebugConsole.h"
#include "vendors/haptics/Haptics.h"

namespace game::Debugger {
namespace {

using Core::Services::RemoteConfig::ParameterVariant;

// Ready is completed by the test, which thus chooses the moment when the debugger's wait ends.
// Values holds raw texts, as "true" for the debug flag.
class FakeRemoteConfig final : public Core::Services::RemoteConfig::IRemoteConfigService {
public:
    engine::Task<void> InitializationAwaiter() override { return Ready.GetTask(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    ParameterVariant GetValue(std::string_view key) override {
        auto it = Values.find(std::string(key));
        // An unknown key gives 0, which the debug flag reads as off; leaving "enable_debug" out is
        // therefore how a test turns it off.
        return it == Values.end() ? ParameterVariant(0) : ParameterVariant(it->second);
    }
    bool HasValue(std::string_view key) override { return Values.contains(std::string(key)); }

    engine::TaskCompletionSource<> Ready;
    std::map<std::string, std::string> Values;
};

// Counts the requests. Both calls return finished tasks, so a press leaves nothing running, and
// their different results play no part because the debugger drops them.
class FakeAds final : public Core::Services::Ads::IAdsService {
public:
    engine::Task<void> PreBootstrap() override { return engine::Task<void>::Completed(); }
    engine::Task<void> Bootstrap() override { return engine::Task<void>::Completed(); }
    engine::Task<bool> TryShowInterstitial() override {
        ++Interstitials;
        return engine::Task<bool>::FromResult(false);
    }
    engine::Task<bool> TryShowRewarded() override {
        ++Rewarded;
        return engine::Task<bool>::FromResult(true);
    }
    engine::Event<>& ShowedAds() override { return _showed; }
    bool IsAdsEnabled() const override { return true; }
    const engine::IReadOnlyReactiveProperty<bool>& IsBannerActive() const override {
        return _banner.AsReadOnly();
    }
    bool IsInterstitialAvailable() const override { return false; }
    bool IsRewardedAvailable() const override { return false; }
    int RewardShownCount() const override { return 0; }
    void ShowDebugMenu() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    engine::Rect GetBannerLayout() const override { return {}; }
    float GetBannerHeight() const override { return 0; }
    void SetAdsEnabled(bool) override {}
    int Interstitials = 0;
    int Rewarded = 0;

private:
    engine::Event<> _showed;
    engine::ReactiveProperty<bool> _banner{false};
};

// Keeps real balances, so the tests can check refusals as well as sums. SOFT starts at 500 to have
// something to take from, HARD at 0.
class FakeCurrency final : public IDebugCurrency {
public:
    void AddCurrency(DebugCurrencyType type, int value) override { Balance[type] += value; }
    bool TrySubtractCurrency(DebugCurrencyType type, int value) override {
        // A balance equal to the value is enough: taking 100 from 100 leaves 0.
        if (Balance[type] < value) {
            return false;
        }
        Balance[type] -= value;
        return true;
    }
    std::map<DebugCurrencyType, int> Balance{{DebugCurrencyType::HARD, 0}, {DebugCurrencyType::SOFT, 500}};
};

class FakeAnalytics final : public Core::Services::Analytics::IAnalyticsService {
public:
    engine::Task<void> Bootstrap(bool) override { return engine::Task<void>::Completed(); }
    void TrackEvent(const std::string&, const std::string&,
                    std::optional<Core::Services::Analytics::EventParameters>,
                    std::optional<Core::Services::Analytics::EventParameters>) override {}
    void SetUserProperty(const std::string&, const engine::JsonValue&) override {}
    void SetUserId(const std::string&) override {}
    engine::Task<std::string> GetFirebaseAppInstanceID() override {
        return engine::Task<std::string>::FromResult(std::string());
    }
    // Stored in the preferences store, as the attribution module does.
    void SetAppsFlyerCampaign(const game::Analytics::AppsFlyerModule::AppsFlyerCampaignData& data) override {
        // Call order is kept, so a test can tell the record sent by Apply from the one sent by
        // Clear.
        Campaigns.push_back(data);
        Prefs.SetString("QL/AF/AppsFlyerCampaignStorage/CD", engine::JsonCodec::Encode(data));
    }
    // Declared before Prefs, which is built from its path and must be destroyed before the
    // directory is.
    game::Utils::Testing::TempDir Dir;
    engine::Preferences Prefs{Dir.Path()};
    std::vector<game::Analytics::AppsFlyerModule::AppsFlyerCampaignData> Campaigns;
};

// Holds the fakes as shared pointers, so a test can still read them after handing them to the
// container.
class DebugMenuTest : public ::testing::Test {
protected:
    // The project container with the menu's services; the option container made as at application load.
    void Start(DebugMenuSettings settings, bool enableDebug) {
        if (enableDebug) {
            remote->Values["enable_debug"] = "true";
        }
        container.BindInstance<Core::Services::RemoteConfig::IRemoteConfigService>(remote);
        container.BindInstance<Core::Services::Ads::IAdsService>(ads);
        container.BindInstance<Core::Services::Analytics::IAnalyticsService>(analytics);
        container.BindInstance<IDebugCurrency>(currency);
        container.Install<DebuggerInstaller>(settings);
        // Comes before the container starts, so the options are registered while no debug service
        // exists yet. The option container is one for the whole process: fields that a test sets
        // through the console keep their values for tests that run after it.
        DebugOptions::OnApplicationLoad(&console);
        container.Start();
        // The tests look at the console right after Start returns, so they count on the waiting
        // StartConsole running on to its end within this call.
        remote->Ready.TrySetResult();
    }
    // Disposed here, while the fakes and the console are still alive; members are destroyed only
    // after this body.
    ~DebugMenuTest() override { container.Dispose(); }

    engine::LogCapture log;
    vendors::debugconsole::DebugConsole console;
    engine::DiContainer container;
    std::shared_ptr<FakeRemoteConfig> remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeCurrency> currency = std::make_shared<FakeCurrency>();
};

TEST_F(DebugMenuTest, TheConsoleOpensOnlyWithTheFlagAndADevelopmentBuildOrTheOption) {
    struct Case {
        bool enableDebug, developmentBuild, option, opens;
    };
    // The first row shows that both permissions together do not replace the flag, the second that
    // the flag alone is not enough. The next three open with one permission, the other, and both.
    const Case cases[] = {
        {false, true, true, false}, {true, false, false, false}, {true, true, false, true},
        {true, false, true, true},  {true, true, true, true},    {false, false, false, false},
    };
    for (const Case& c : cases) {
        engine::LogCapture quiet;
        // A new console for each case, as one started by an earlier row would still count as
        // initialized. The debugger starts whatever DebugConsole::Current() gives, so the check
        // relies on that being this newest console and not the fixture's.
        vendors::debugconsole::DebugConsole caseConsole;
        engine::DiContainer caseContainer;
        auto caseRemote = std::make_shared<FakeRemoteConfig>();
        if (c.enableDebug) {
            caseRemote->Values["enable_debug"] = "true";
        }
        // No currency service is bound in these cases: GameDebugger takes it as optional, so the
        // container starts without it.
        caseContainer.BindInstance<Core::Services::RemoteConfig::IRemoteConfigService>(caseRemote);
        caseContainer.BindInstance<Core::Services::Ads::IAdsService>(ads);
        caseContainer.BindInstance<Core::Services::Analytics::IAnalyticsService>(analytics);
        caseContainer.Install<DebuggerInstaller>(DebugMenuSettings{c.developmentBuild, c.option});
        caseContainer.Start();
        // Holds in every row, also in those that open later, because Ready is not completed yet.
        EXPECT_FALSE(caseConsole.IsInitialized()) << "waits for the remote configuration";
        caseRemote->Ready.TrySetResult();
        EXPECT_EQ(caseConsole.IsInitialized(), c.opens)
            << c.enableDebug << " " << c.developmentBuild << " " << c.option;
        // Ends this row's debugger before the next row makes its own.
        caseContainer.Dispose();
    }
}

TEST_F(DebugMenuTest, WithTheFlagOffTheConsoleNeverStartsYetTheOptionsExistWithTheirDefaults) {
    // Both permissions are given, so only the missing flag can keep the console closed.
    Start(DebugMenuSettings{true, true}, false);
    EXPECT_FALSE(console.IsInitialized());
    ASSERT_NE(DebugOptions::Current(), nullptr);
    // The option is registered, yet a console that was not started refuses the press.
    EXPECT_FALSE(console.Press("GamePlay", "AddGoldCurrency"));

    vendors::debugconsole::OptionBuilder builder;
    // Asks the container directly, since the closed console cannot be used to read the options.
    DebugOptions::Current()->DescribeOptions(builder);
    std::map<std::string, std::string> values;
    for (const auto& option : builder.Take()) {
        values[option.Category + "/" + option.Name] = option.ValueText();
    }
    // 2 for adverts, 7 for attribution, 6 for currency, 2 for the vibration switch and 9 patterns
    // make 26. Being map keys, they are also distinct. This is checked before the reads below,
    // because operator[] would add an entry for a name that is not there.
    EXPECT_EQ(values.size(), 26u);
    EXPECT_EQ(values["GamePlay/MoneyCurrency"], "100");
    EXPECT_EQ(values["GamePlay/GoldCurrency"], "100");
    EXPECT_EQ(values["Vibration Status/EnableVibration"], "True");
    EXPECT_EQ(values["AppsFlyerCompany/UseCustomAppsFlyerCompany"], "False");
    EXPECT_EQ(values["AppsFlyerCompany/SetOrganic"], "False");
    EXPECT_EQ(values["AppsFlyerCompany/SetMediaSource"], "");
    // Buttons are looked up with count, which shows that the entry exists whatever its text is.
    EXPECT_EQ(values.count("Vibration Type/RigidImpactVibrationType"), 1u);
    EXPECT_EQ(values.count("Ads/ShowRewarded"), 1u);
}

TEST_F(DebugMenuTest, CurrencyButtonsUseTheirAmountFields) {
    Start(DebugMenuSettings{true, false}, true);
    ASSERT_TRUE(console.IsInitialized());
    EXPECT_TRUE(console.Press("GamePlay", "AddGoldCurrency"));
    // The gold field was not touched, so its 100 is added to a balance of 0.
    EXPECT_EQ(currency->Balance[DebugCurrencyType::HARD], 100);

    EXPECT_TRUE(console.SetInt("GamePlay", "MoneyCurrency", 300));
    EXPECT_TRUE(console.Press("GamePlay", "SubtractMoneyCurrency"));
    // 500 - 300 = 200.
    EXPECT_EQ(currency->Balance[DebugCurrencyType::SOFT], 200);
    EXPECT_TRUE(console.Press("GamePlay", "SubtractMoneyCurrency"));  // 200 < 300: nothing taken
    EXPECT_EQ(currency->Balance[DebugCurrencyType::SOFT], 200);
    EXPECT_TRUE(console.Press("GamePlay", "AddMoneyCurrency"));
    // The refused press took nothing, so 200 + 300 brings back the 500 of the start.
    EXPECT_EQ(currency->Balance[DebugCurrencyType::SOFT], 500);
    // The balance is exactly the 100 asked for, the edge at which taking is still allowed.
    EXPECT_TRUE(console.Press("GamePlay", "SubtractGoldCurrency"));
    EXPECT_EQ(currency->Balance[DebugCurrencyType::HARD], 0);
}

TEST_F(DebugMenuTest, AdvertButtonsAskTheAdService) {
    Start(DebugMenuSettings{true, false}, true);
    EXPECT_TRUE(console.Press("Ads", "ShowInterstitial"));
    EXPECT_TRUE(console.Press("Ads", "ShowRewarded"));
    // One request for each press, and neither button reaches the other kind of advert.
    EXPECT_EQ(ads->Interstitials, 1);
    EXPECT_EQ(ads->Rewarded, 1);
}

TEST_F(DebugMenuTest, CampaignButtonsStoreTheOverrideAndKeepThePlayersData) {
    Start(DebugMenuSettings{true, false}, true);
    // Stands for a player's save in the same store as the override; it is read again after both
    // buttons to show that they leave other keys alone.
    analytics->Prefs.SetString("savedKeys/SavingCurrency", "{\"kept\": true}");
    EXPECT_TRUE(console.SetBool("AppsFlyerCompany", "UseCustomAppsFlyerCompany", true));
    EXPECT_TRUE(console.SetBool("AppsFlyerCompany", "SetOrganic", true));
    EXPECT_TRUE(console.SetText("AppsFlyerCompany", "SetMediaSource", "tiktok"));
    EXPECT_TRUE(console.SetText("AppsFlyerCompany", "SetCampaign", "spring"));
    EXPECT_TRUE(console.SetText("AppsFlyerCompany", "SetCampaignId", "42"));
    EXPECT_TRUE(console.Press("AppsFlyerCompany", "ApplyAppsFlyerCompany"));
    // Pressed with the fields still filled in, so the empty second record shows that Clear does
    // not send them.
    EXPECT_TRUE(console.Press("AppsFlyerCompany", "ClearAppsFlyerCompany"));

    ASSERT_EQ(analytics->Campaigns.size(), 2u);
    const auto& applied = analytics->Campaigns[0];
    EXPECT_TRUE(applied.UseCustom);
    EXPECT_EQ(applied.AfStatus, "Organic");
    EXPECT_EQ(applied.MediaSource, "tiktok");
    EXPECT_EQ(applied.Campaign, "spring");
    EXPECT_EQ(applied.CampaignId, "42");
    const auto& cleared = analytics->Campaigns[1];
    EXPECT_FALSE(cleared.UseCustom);
    EXPECT_EQ(cleared.AfStatus, "Non-organic");
    // The joined text is empty only when all three parts are.
    EXPECT_EQ(cleared.MediaSource + cleared.Campaign + cleared.CampaignId, "");
    EXPECT_EQ(analytics->Prefs.GetString("savedKeys/SavingCurrency"), "{\"kept\": true}");
    // Clearing writes a record with the override off and does not delete the key, so the key is
    // still there at the end.
    EXPECT_TRUE(analytics->Prefs.HasKey("QL/AF/AppsFlyerCampaignStorage/CD"));
}

TEST_F(DebugMenuTest, VibrationButtonsDriveTheHapticsLibraryAndLog) {
    Start(DebugMenuSettings{true, false}, true);
    EXPECT_TRUE(console.SetBool("Vibration Status", "EnableVibration", false));
    // The field was set to false above; this press is what carries it to the haptics library.
    EXPECT_TRUE(console.Press("Vibration Status", "ChangeVibrationStatus"));
    EXPECT_FALSE(vendors::haptics::Haptics::IsHapticsActive());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "VIBRATION STATE UPDATED TO = False"));

    // Called directly, past the menu, whose field stays false. The haptics state is static and
    // outlives the test, so this also leaves it on for the tests after it.
    GameDebugger::Instance().EnableVibration(true);
    EXPECT_TRUE(vendors::haptics::Haptics::IsHapticsActive());
    EXPECT_TRUE(console.Press("Vibration Type", "MediumImpactVibrationType"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "PLAY VIBRATION WITH TYPE = MediumImpact"));
    // The library's own line proves that the pattern arrived, with both extra flags off.
    EXPECT_TRUE(log.Contains("play MediumImpact (fallback vibration False, gamepad rumble False)"));
}

// Needs no fixture: with no debugger alive, the first Instance() makes a bare one and the second
// call finds the same object.
TEST(GameDebuggerInstanceTest, WithoutADebuggerTheButtonsOnlyLog) {
    engine::LogCapture log;
    GameDebugger::Instance().AddGoldCurrency(5);
    GameDebugger::Instance().ShowRewarded();
    // Each action names the service it lacks, so the two messages show that both calls were made
    // and neither failed.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no currency service"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no ad service"));
}

}  // namespace
}  // namespace game::Debugger
