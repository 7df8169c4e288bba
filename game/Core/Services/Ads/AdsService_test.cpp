/*
 * Checks the pacing, counting and banner rules of AdsService with a fake adapter, remote config,
 * subscription and clock, and a preferences store in a temporary directory. Each test builds a
 * service through Make, moves time with Wait and runs shows through Show. The fakes and the store
 * belong to the fixture, so services made in the same test share them.
 */
#include "game/Core/Services/Ads/AdsService.h"

#include <gtest/gtest.h>

#include "engine/async/TaskScheduler.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "game/Core/Services/Ads/AdsFakes_test.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Core::Services::Ads {
namespace {

using namespace Testing;

class AdsServiceTest : public ::testing::Test {
protected:
    AdsServiceTest() : _clockOverride(_clock), _scope(_scheduler) {
        // A fixed start time leaves Wait as the only thing that moves the pacing.
        _clock->SetUtcNow(engine::DateTime(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc));
    }

    // Runs Bootstrap but not PreBootstrap, so the adapter is never initialized here. Bootstrap
    // must finish without a scheduler frame, which the expectation checks. A second call gives a
    // new service over the same store, which is how a restart is imitated.
    std::shared_ptr<AdsService> Make(bool bannerEnabled = false) {
        _remote->Values = {{"interTimeoutInSeconds", "15"},
                           {"interDelayAfterRewardInSeconds", "15"},
                           {"bannerEnabled", bannerEnabled ? "true" : "false"}};
        auto service = engine::MakeWith<AdsService>(_adapter, _remote, _subscription, _prefs);
        engine::Task<void> bootstrap = service->Bootstrap();
        EXPECT_TRUE(bootstrap.IsCompletedSuccessfully());
        return service;
    }

    // One frame lets queued continuations run. A task still pending after it counts as not shown,
    // and so does one that failed.
    bool Show(engine::Task<bool> task) {
        _scheduler.RunFrame(0.02f);
        return task.IsCompletedSuccessfully() && task.Result();
    }
    void Wait(double seconds) { _clock->Advance(engine::TimeSpan::FromSeconds(seconds)); }

    // Members are built in this order and destroyed in reverse: the override needs the clock, the
    // scope needs the scheduler and the preferences need the directory. Keep each one after what
    // it uses.
    std::shared_ptr<engine::FakeClock> _clock = std::make_shared<engine::FakeClock>();
    engine::ClockOverride _clockOverride;
    engine::TaskScheduler _scheduler;
    engine::TaskScheduler::Scope _scope;
    Utils::Testing::TempDir _dir;
    std::shared_ptr<engine::Preferences> _prefs = std::make_shared<engine::Preferences>(_dir.Path());
    std::shared_ptr<FakeAdapter> _adapter = std::make_shared<FakeAdapter>();
    std::shared_ptr<FakeRemoteConfig> _remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<FakeSubscription> _subscription = std::make_shared<FakeSubscription>();
};

TEST_F(AdsServiceTest, InterstitialPacing) {
    struct Step {
        const char* what;  // "inter", "reward"
        // Counted from the previous step, not from the start of the case.
        double afterSeconds;
        // What the fake adapter will answer if asked; the service may refuse without asking it.
        bool loaded;
        bool shown;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // In the case with nothing loaded, the attempt at 0 s starts the pause, the one at 10 s is
    // refused, and the one at 10 + 5 = 15 s shows. It would fail if the refused attempt restarted
    // the pause.
    const std::vector<Case> cases = {
        {"the first always may show", {{"inter", 0, true, true}}},
        {"10 s after an interstitial", {{"inter", 0, true, true}, {"inter", 10, true, false}}},
        {"15 s after an interstitial", {{"inter", 0, true, true}, {"inter", 15, true, true}}},
        {"an attempt with nothing loaded restarts the pause",
         {{"inter", 0, false, false}, {"inter", 10, true, false}, {"inter", 5, true, true}}},
        {"10 s after a rewarded advert", {{"reward", 0, true, true}, {"inter", 10, true, false}}},
        {"a rewarded advert right after an interstitial",
         {{"inter", 0, true, true}, {"reward", 0, true, true}}},
        {"a rewarded advert that did not show sets no pause",
         {{"reward", 0, false, false}, {"inter", 1, true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service has no earlier show times, so no case inherits a pause from the one
        // before.
        auto service = Make();
        for (const Step& step : c.steps) {
            Wait(step.afterSeconds);
            _adapter->Answer = step.loaded;
            const bool shown = std::string(step.what) == "inter" ? Show(service->TryShowInterstitial())
                                                                 : Show(service->TryShowRewarded());
            EXPECT_EQ(shown, step.shown) << step.what << " after " << step.afterSeconds;
        }
        Wait(100);
    }
}

TEST_F(AdsServiceTest, AdvertsSwitchedOffKeepRewardedAndCountThem) {
    auto service = Make(true);
    int showed = 0;
    service->ShowedAds().Add([&] { ++showed; });
    service->SetAdsEnabled(false);
    EXPECT_FALSE(service->IsBannerActive().Value()) << "switching off hides the banner";
    EXPECT_FALSE(Show(service->TryShowInterstitial()));
    // The switch is tested before the adapter is reached, so the adapter sees no request at all.
    EXPECT_EQ(_adapter->Interstitials, 0);
    service->ShowBanner();
    EXPECT_FALSE(service->IsBannerActive().Value());

    EXPECT_TRUE(Show(service->TryShowRewarded()));
    EXPECT_EQ(service->RewardShownCount(), 1);
    _adapter->Answer = false;
    EXPECT_FALSE(Show(service->TryShowRewarded())) << "closed early: not counted";
    EXPECT_EQ(service->RewardShownCount(), 1);
    // Only the one successful rewarded advert raises the event; the refused interstitial and the
    // early close do not.
    EXPECT_EQ(showed, 1);

    service->SetAdsEnabled(true);
    EXPECT_FALSE(service->IsBannerActive().Value()) << "switching on does not show the banner by itself";
    // The count lives in the preferences store.
    EXPECT_EQ(Make()->RewardShownCount(), 1);
}

TEST_F(AdsServiceTest, BannerRules) {
    struct Case {
        bool remoteEnabled;
        bool adsEnabled;
        bool popUpOpen;
        bool active;
    };
    const std::vector<Case> cases = {
        {false, true, false, false},
        {true, true, false, true},
        {true, false, false, false},
        {true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.remoteEnabled << c.adsEnabled << c.popUpOpen);
        // The subscription fake is shared, so each case must start with the pop-up closed.
        _subscription->PopUp.SetValue(false);
        auto service = Make(c.remoteEnabled);
        if (!c.adsEnabled) {
            service->SetAdsEnabled(false);
        }
        service->ShowBanner();
        // Set after ShowBanner, which does not look at the pop-up itself: the hiding has to come
        // from the subscription made in Bootstrap.
        _subscription->PopUp.SetValue(c.popUpOpen);
        EXPECT_EQ(service->IsBannerActive().Value(), c.active);
        // Ends this service's subscription, so it does not react when later cases change the
        // shared pop-up.
        service->Dispose();
    }
    // Closing the pop-up shows the banner again.
    auto service = Make(true);
    _subscription->PopUp.SetValue(true);
    EXPECT_FALSE(service->IsBannerActive().Value());
    // The test does not call ShowBanner here; the pop-up handler does.
    _subscription->PopUp.SetValue(false);
    EXPECT_TRUE(service->IsBannerActive().Value());
    EXPECT_FLOAT_EQ(service->GetBannerHeight(), 50);
}

}  // namespace
}  // namespace game::Core::Services::Ads
