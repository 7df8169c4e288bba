/*
 * Runs the rules over the real advert service, with fakes around both and preferences in a
 * temporary folder. Start plays a launch of the game and may be called again over the same
 * preferences, which is how a stored window is met at start-up. Time is simulated: a fake clock
 * supplies the date and a scheduler runs the delays, and Minutes moves both. The cases cover
 * refused placements, banner counting, stored windows and windows that add up.
 */
#include "game/Core/Services/Ads/AdsMonetizationService.h"

#include <gtest/gtest.h>

#include "engine/async/TaskScheduler.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/LogCapture.h"
#include "game/Core/Services/Ads/AdsFakes_test.h"
#include "game/Core/Services/Ads/AdsService.h"
#include "game/Core/Services/Ads/InterstitialPlacement.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Core::Services::Ads {
namespace {

using namespace Testing;

const engine::DateTime START(2026, 3, 1, 12, 0, 0, 0, engine::DateTimeKind::Utc);

class AdsMonetizationTest : public ::testing::Test {
protected:
    // Relies on the member order: `_clock` is built before the override that takes it, and
    // `_scheduler` before its scope.
    AdsMonetizationTest() : _clockOverride(_clock), _scope(_scheduler) { _clock->SetUtcNow(START); }

    // A start of the game: the advert service and the rules over the same preferences.
    std::shared_ptr<AdsMonetizationService> Start(const std::string& capped = "[]") {
        // Replaces the whole map, so no value from an earlier Start remains.
        _remote->Values = {{"bannerEnabled", "true"},
                           {"interTimeoutInSeconds", "0"},
                           {"interDelayAfterRewardInSeconds", "0"},
                           {"restrictedAdsPlacements", capped}};
        _ads = engine::MakeWith<AdsService>(_adapter, _remote, _subscription, _prefs);
        engine::Task<void> bootstrap = _ads->Bootstrap();
        _lifetime = std::make_shared<engine::Lifetime>();
        auto service = engine::MakeWith<AdsMonetizationService>(_ads, _remote, _analytics, _prefs, _lifetime);
        service->Bootstrap();
        return service;
    }
    // Game time and the clock move on together.
    void Minutes(int minutes) {
        // The end of a window is computed from the clock but waited for in scheduler frames;
        // moving only one would make them disagree. Single-minute steps let a delay end close to
        // its due time.
        for (int i = 0; i < minutes; ++i) {
            _clock->Advance(engine::TimeSpan::FromSeconds(60));
            _scheduler.RunFrame(60.0f);
        }
    }
    // Allows one short frame, so a show that is still pending after it counts as not shown; the
    // result is read only from a completed task.
    bool Shown(engine::Task<bool> task) {
        _scheduler.RunFrame(0.01f);
        return task.IsCompleted() && task.Result();
    }

    std::shared_ptr<engine::FakeClock> _clock = std::make_shared<engine::FakeClock>();
    engine::ClockOverride _clockOverride;
    engine::TaskScheduler _scheduler;
    engine::TaskScheduler::Scope _scope;
    engine::LogCapture _log;
    Utils::Testing::TempDir _dir;
    std::shared_ptr<engine::Preferences> _prefs = std::make_shared<engine::Preferences>(_dir.Path());
    std::shared_ptr<FakeAdapter> _adapter = std::make_shared<FakeAdapter>();
    std::shared_ptr<FakeRemoteConfig> _remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<FakeSubscription> _subscription = std::make_shared<FakeSubscription>();
    std::shared_ptr<FakeAnalytics> _analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<AdsService> _ads;
    std::shared_ptr<engine::Lifetime> _lifetime;
};

TEST_F(AdsMonetizationTest, CappedPlacementsAreRefusedWithoutAnEvent) {
    auto service = Start(R"(["catInteractionEnd"])");
    EXPECT_FALSE(Shown(service->TryShowInterstitial(InterstitialPlacement::CAT_INTERACTION_END)));
    // The refusal came from the rules, as the adapter was not even asked.
    EXPECT_EQ(_adapter->Interstitials, 0);
    EXPECT_TRUE(Shown(service->TryShowInterstitial(InterstitialPlacement::CAT_INTERACTION_START)));
    ASSERT_EQ(_analytics->Events.size(), 1u);
    EXPECT_EQ(_analytics->Events[0], (std::pair<std::string, std::string>{"inter_with_placement", "shown"}));
    EXPECT_EQ(_analytics->Parameters[0].at("placement").AsString(), "catInteractionStart");
    EXPECT_TRUE(Shown(service->TryShowRewarded("shop_rewarded")));
    EXPECT_EQ(_analytics->Events[1].first, "reward_with_placement");

    // A list that does not decode caps nothing.
    auto uncapped = Start("not a list");
    EXPECT_TRUE(uncapped->IsPlacementAvailable("catInteractionEnd"));
}

TEST_F(AdsMonetizationTest, BannerRequestsAreCounted) {
    auto service = Start();
    EXPECT_TRUE(service->IsBannerActive()) << "start-up shows the banner";
    service->HideBanner();
    service->HideBanner();
    service->ShowBanner();
    // Two hides and one show leave one request open.
    EXPECT_FALSE(service->IsBannerActive());
    service->ShowBanner();
    EXPECT_TRUE(service->IsBannerActive());
    service->ShowBanner();
    EXPECT_EQ(service->BannerHideRequests(), 0) << "never below zero";
}

TEST_F(AdsMonetizationTest, TemporaryWindow) {
    // One stored end per case, with the expected state at the start and after 120 minutes.
    struct Case {
        const char* name;
        std::string stored;  // "" for none
        bool noAdsBought;    // during the window
        bool offAtStart;
        bool onAfterTwoHours;
    };
    const auto ms = [](engine::DateTime t) { return std::to_string(t.ToUnixMilliseconds()); };
    // The value beyond the calendar still fits in 64 bits, so the range check refuses it, while
    // the longer one already fails in the number parser.
    const std::vector<Case> cases = {
        {"no window", "", false, false, true},
        {"an hour ahead", ms(START + engine::TimeSpan::FromHours(1)), false, true, true},
        {"an hour ahead, no-ads bought meanwhile", ms(START + engine::TimeSpan::FromHours(1)), true, true,
         false},
        {"ended before the start", ms(START - engine::TimeSpan::FromHours(1)), false, false, true},
        {"not a number", "soon", false, false, true},
        {"beyond the calendar", "253402300800000000", false, false, true},
        {"beyond 64 bits", "99999999999999999999999", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _clock->SetUtcNow(START);
        // The preferences outlive each case, so the previous end has to be removed.
        _prefs->DeleteKey(AdsMonetizationService::TEMP_TIME);
        if (!c.stored.empty()) {
            _prefs->SetString(AdsMonetizationService::TEMP_TIME, c.stored);
        }
        // Local to the loop body: its destructor cancels a delay still pending before the next
        // case starts.
        auto service = Start();
        EXPECT_EQ(service->IsAdsEnabled(), !c.offAtStart);
        if (c.noAdsBought) {
            // This goes through the rules and clears their flag, so the end of the window no
            // longer switches adverts on.
            service->SetAdsEnabled(false);
        }
        // One minute before a one-hour window ends; the 61 minutes that follow carry the case past
        // it.
        Minutes(59);
        EXPECT_EQ(service->IsAdsEnabled(), !c.offAtStart && !c.noAdsBought);
        Minutes(61);
        EXPECT_EQ(service->IsAdsEnabled(), c.onAfterTwoHours);
        if (c.offAtStart) {
            // ReEnable switches adverts on but does not call ShowBanner.
            EXPECT_FALSE(service->IsBannerActive()) << "the banner waits for the next show request";
        }
    }
    // The capture spans all cases, so this shows that at least one unreadable value was reported.
    EXPECT_TRUE(_log.Contains("the stored end of the no-ads window is unreadable"));
}

TEST_F(AdsMonetizationTest, WindowsAddUpAndNeverUndoABoughtNoAds) {
    auto service = Start();
    service->DisableAdsTemp(2);
    // Counts from the end of the first window, 14:00, and so reaches 16:00.
    service->DisableAdsTemp(2);
    EXPECT_EQ(service->StoredWindowEnd(), START + engine::TimeSpan::FromHours(4));
    EXPECT_FALSE(service->IsAdsEnabled());
    // One minute short of the four hours. The first delay would have ended after 120 minutes, so
    // this also shows that it was replaced.
    Minutes(239);
    EXPECT_FALSE(service->IsAdsEnabled());
    Minutes(2);
    EXPECT_TRUE(service->IsAdsEnabled());

    // Adverts already off (no-ads bought): the window's end leaves them off.
    service->SetAdsEnabled(false);
    // The stored end has passed, so the hour counts from now. Adverts are already off, the flag
    // stays clear, and the delay ends after 60 minutes without effect.
    service->DisableAdsTemp(1);
    Minutes(62);
    EXPECT_FALSE(service->IsAdsEnabled());
}

}  // namespace
}  // namespace game::Core::Services::Ads
