/*
 * Runs the adapter against simulated mediation and bidding SDKs on a scheduler stepped by hand, so
 * loads, shows and retry waits pass in simulated time. The fixture makes both SDKs first; Start()
 * then builds and initialises the adapter and runs one second, enough for the first loads to
 * finish. Tests change the simulation settings before Start(), ask for a show, step the frames and
 * check the task's answer together with the recorded analytics and log lines. The last test does
 * without the fixture, because it needs a world with no SDK.
 */
#include "game/Core/Services/Ads/AppLovin/AppLovinAdsAdapter.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "engine/async/TaskScheduler.h"
#include "engine/core/LogCapture.h"
#include "engine/json/JsonCodec.h"
#include "game/Core/Services/Ads/AdsFakes_test.h"
#include "vendors/ads/HeaderBiddingSdk.h"

namespace game::Core::Services::Ads {
namespace {

using namespace Testing;

// Each unit has its own short id, so a test can ask the simulated SDK about one of them, such as
// "rw" or "bn".
std::shared_ptr<Configs::AdsConfig> Config() {
    return std::make_shared<Configs::AdsConfig>(engine::JsonCodec::Decode<Configs::AdsConfig>(R"({
        "_maxSdkKey": "max-key", "_amazonSdkKeyAndroid": "amazon-key",
        "_androidUnitsIds": {"rewardedId": "rw", "interstitialId": "in", "bannerId": "bn", "tabletBannerId": "tb"},
        "_androidAmazonUnitsIds": {"rewardedId": "a-rw", "interstitialId": "a-in", "bannerId": "a-bn",
                                   "tabletBannerId": "a-tb"}})"));
}

// Delays are short enough for Start() to cover them: 0.2 s to initialise, 0.1 s for the bid and
// 0.1 s for the load put the first result at about 0.4 s of the one second it runs.
vendors::ads::AdsSimulationSettings Settings() {
    vendors::ads::AdsSimulationSettings s;
    s.InitializeDelaySeconds = 0.2f;
    s.LoadDelaySeconds = 0.1f;
    s.ShowDurationSeconds = 1.0f;
    s.BidDelaySeconds = 0.1f;
    return s;
}

class AdapterTest : public ::testing::Test {
protected:
    explicit AdapterTest(vendors::ads::AdsSimulationSettings settings = Settings())
        : _scope(_scheduler), _sdk(settings), _bidding(settings) {}

    // Settings that the first load should see have to be changed before this call, since that load
    // is over when it returns.
    void Start() {
        _adapter = engine::MakeWith<AppLovinAdsAdapter>(Config(), _analytics, _lifetime);
        _init = _adapter->Initialize();
        Seconds(1.0);
    }
    // Steps frames of 0.1 s. Adding 0.5 rounds to the nearest frame, so a product just below a
    // whole number loses none: 1.0 gives 10 frames, 12 gives 120.
    void Seconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) {
            _scheduler.RunFrame(0.1f);
        }
    }

    // The order of these members matters: the scope needs the scheduler, and destruction runs
    // backwards, so the fixture lets go of the adapter before the SDKs are destroyed.
    engine::TaskScheduler _scheduler;
    engine::TaskScheduler::Scope _scope;
    engine::LogCapture _log;
    vendors::ads::AdMediationSdk _sdk;
    vendors::ads::HeaderBiddingSdk _bidding;
    std::shared_ptr<FakeAnalytics> _analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<engine::Lifetime> _lifetime = std::make_shared<engine::Lifetime>();
    std::shared_ptr<AppLovinAdsAdapter> _adapter;
    engine::Task<void> _init = engine::Task<void>::Completed();
};

TEST_F(AdapterTest, StartsLoadsAndShowsARewardedAdvertOnce) {
    Start();
    ASSERT_TRUE(_init.IsCompletedSuccessfully());
    EXPECT_TRUE(_log.Contains("ApplovinAdsAdapter: initializing completed"));
    EXPECT_TRUE(_log.Contains("AmazonAPSManager is initialized"));
    EXPECT_TRUE(_adapter->IsRewardedAvailable());
    EXPECT_TRUE(_adapter->IsInterstitialAvailable());
    EXPECT_TRUE(_sdk.LocalExtraParameters("rw").contains("amazon_ad_response"))
        << "the first load carries a bid";
    EXPECT_EQ(_sdk.ExtraParameters("bn").at("adaptive_banner"), "true");

    // No frame runs between the two calls, so the second has to be refused by the call itself,
    // while the first stays pending until its advert closes.
    engine::Task<bool> first = _adapter->TryShowRewarded();
    engine::Task<bool> second = _adapter->TryShowRewarded();  // a double tap
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_FALSE(second.Result());
    Seconds(2);
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());
    for (const char* action :
         {"rewarded_show", "rewarded_shown", "rewarded_closed", "rewarded_load_success"}) {
        // A lower bound, because an action can repeat: "rewarded_load_success" comes from the
        // first load and again from the load after the show.
        EXPECT_GE(_analytics->Count("applovin", action), 1) << action;
    }
    // Exactly one, so the refused second request must not count as a paid impression.
    EXPECT_EQ(_analytics->Count("ad", "impression"), 1);
    EXPECT_EQ(_analytics->Count("custom_ad", "impression"), 1);
    EXPECT_TRUE(_log.Contains("ApplovinAdsAdapter: reward received"));
    Seconds(1);
    EXPECT_TRUE(_adapter->IsRewardedAvailable()) << "loaded again after the show";
}

// The advert does appear and close, yet the answer is false: for a rewarded advert the task
// reports the reward, not the showing.
TEST_F(AdapterTest, ARewardedAdvertClosedEarlyAnswersFalse) {
    _sdk.Settings().Rewarded.Show = vendors::ads::ShowOutcome::CloseEarly;
    Start();
    engine::Task<bool> shown = _adapter->TryShowRewarded();
    Seconds(2);
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.Result());
    EXPECT_EQ(_analytics->Count("applovin", "rewarded_closed"), 1);
}

TEST_F(AdapterTest, FailedLoadsBackOffSquaredUpToAMinute) {
    // The index is the number of failures: 7 gives 49, the last square under the cap, while 8
    // would give 64 and is cut to 60.
    const std::vector<float> expected = {0, 1, 4, 9, 16, 25, 36, 49, 60, 60, 60};
    for (int failures = 0; failures < static_cast<int>(expected.size()); ++failures) {
        EXPECT_FLOAT_EQ(AppLovinFullscreenAd::RetryDelaySeconds(failures), expected[failures]) << failures;
    }

    _sdk.Settings().Interstitial.Load = vendors::ads::LoadOutcome::Fail;
    Start();  // first failure at about 0.4 s: bid, then load
    EXPECT_EQ(_adapter->Interstitial()->LoadErrorsCount(), 1);
    // Traced from the start: failures come at about 0.4 s, 1.5 s (1 s wait, 0.1 s load) and 5.6 s
    // (4 s wait). The fourth is due at about 14.7 s, so 13 s shows three and 16 s shows four.
    Seconds(12);  // then after 1 s, 4 s: three failures; the fourth load waits 9 s
    EXPECT_EQ(_adapter->Interstitial()->LoadErrorsCount(), 3);
    Seconds(3);
    EXPECT_EQ(_adapter->Interstitial()->LoadErrorsCount(), 4);
    EXPECT_GE(_analytics->Count("applovin", "inter_load_fail"), 4);
    EXPECT_FALSE(_adapter->IsInterstitialAvailable());
    engine::Task<bool> shown = _adapter->TryShowInterstitial();
    ASSERT_TRUE(shown.IsCompleted()) << "nothing loaded answers at once";
    EXPECT_FALSE(shown.Result());
}

// Awaits a show holding the adapter, as the ads service's routines do.
engine::Task<bool> ShowHoldingTheAdapter(std::shared_ptr<AppLovinAdsAdapter> adapter, bool rewarded) {
    // `adapter` is a by-value parameter, so the suspended routine owns a reference to it for as
    // long as the routine exists.
    engine::Task<bool> show = rewarded ? adapter->TryShowRewarded() : adapter->TryShowInterstitial();
    const bool shown = co_await show;
    co_return shown;
}

TEST_F(AdapterTest, AShowOnScreenWhenTheLifetimeEndsAnswersFalseAndLetsGoOfTheAdapter) {
    _sdk.Settings().ShowDurationSeconds = 600.0f;  // on screen until the game ends
    for (const bool rewarded : {false, true}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        // An ended lifetime cannot serve the next round, so each round gets a new one before
        // Start() passes it to the adapter.
        _lifetime = std::make_shared<engine::Lifetime>();
        Start();
        const std::weak_ptr<AppLovinAdsAdapter> adapter = _adapter;
        // The exchange empties the fixture's own pointer; otherwise that reference would keep the
        // adapter alive and the expiry check below would fail.
        engine::Task<bool> shown = ShowHoldingTheAdapter(std::exchange(_adapter, nullptr), rewarded);
        Seconds(1);
        ASSERT_FALSE(shown.IsCompleted());
        // No frame runs after this, so the answer has to come from ending the lifetime itself and
        // not from a later update.
        _lifetime->End();
        ASSERT_TRUE(shown.IsCompleted());
        EXPECT_FALSE(shown.Result());
        engine::Task<bool> later = adapter.lock()->TryShowInterstitial();
        ASSERT_TRUE(later.IsCompleted()) << "a show asked for after the end answers at once";
        EXPECT_FALSE(later.Result());
        // A finished routine keeps its parameters until its task lets go of it, so the tasks are
        // dropped before the adapter is expected to be gone.
        shown = {};
        later = {};
        // Without the answer, the waiting routine and the adapter would hold each other for ever.
        EXPECT_TRUE(adapter.expired());
        // The advert would stay up for 600 s of simulated time; closing it clears the screen for
        // the rewarded round.
        _sdk.CloseFullscreenAd();
    }
}

// A plain TEST, since the fixture would create an SDK. No frame is run either: both initialising
// and showing must complete within the call.
TEST(AdapterWithoutSdkTest, NoSdkMeansNoAdverts) {
    engine::TaskScheduler scheduler;
    engine::TaskScheduler::Scope scope(scheduler);
    engine::LogCapture log;
    auto adapter = engine::MakeWith<AppLovinAdsAdapter>(Config(), std::make_shared<FakeAnalytics>(),
                                                        std::make_shared<engine::Lifetime>());
    engine::Task<void> init = adapter->Initialize();
    EXPECT_TRUE(init.IsCompletedSuccessfully()) << "start-up is not held up";
    engine::Task<bool> shown = adapter->TryShowRewarded();
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_FALSE(shown.Result());
}

}  // namespace
}  // namespace game::Core::Services::Ads
