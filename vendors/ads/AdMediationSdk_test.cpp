/*
 * Runs the ad SDK and the header-bidding SDK on a scheduler that the tests step by hand, so
 * nothing waits on real time. Create builds an SDK with short known delays and attaches listeners
 * that write each advert event as a line into _seen. A test then calls the SDK, runs frames and
 * compares the lines, which checks both the events and their order. The bidding tests share the
 * fixture and need Create only when the ad SDK takes part.
 */
#include "vendors/ads/AdMediationSdk.h"

#include <gtest/gtest.h>

#include "engine/async/TaskScheduler.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Screen.h"
#include "vendors/ads/BannerAdRequest.h"
#include "vendors/ads/HeaderBiddingSdk.h"
#include "vendors/ads/VideoAdRequest.h"

namespace vendors::ads {
namespace {

// Seconds per frame, which turns delays into frame counts: the load of 0.5 seconds is not done
// after 4 frames (0.4) and is done after 6 (0.6).
constexpr float FRAME = 0.1f;

// Writes every callback of the SDK as one line.
class AdsTest : public ::testing::Test {
protected:
    AdsTest() : _scope(_scheduler) {}

    // Overrides the three delays whatever the caller passes, because the tests count frames
    // against them; the other settings are kept. Calling it again replaces the SDK, and the new
    // one knows no units.
    void Create(AdsSimulationSettings settings = {}) {
        settings.InitializeDelaySeconds = 0.2f;
        settings.LoadDelaySeconds = 0.5f;
        settings.ShowDurationSeconds = 2.0f;
        _sdk = std::make_unique<AdMediationSdk>(settings);
        Record("inter", _sdk->Interstitial);
        Record("rewarded", _sdk->Rewarded);
        _sdk->Banner.OnAdLoadedEvent.Add(
            [this](const std::string& u, const AdInfo&) { _seen.push_back("banner loaded " + u); });
        _sdk->Banner.OnAdLoadFailedEvent.Add([this](const std::string& u, const ErrorInfo& e) {
            _seen.push_back("banner load failed " + u + " " + ToString(e.Code));
        });
        _sdk->Banner.OnAdRevenuePaidEvent.Add(
            [this](const std::string& u, const AdInfo&) { _seen.push_back("banner revenue " + u); });
        _sdk->Banner.OnAdClickedEvent.Add(
            [this](const std::string& u, const AdInfo&) { _seen.push_back("banner clicked " + u); });
        _sdk->SetSdkKey("mediation-key-abcdef123456");
        _sdk->InitializeSdk();
        // Makes 0.3 seconds, past the 0.2 of the initialisation.
        Frames(3);
        ASSERT_TRUE(_sdk->IsInitialized());
        _seen.clear();
    }

    // The lambdas copy kind because they outlive this call. _info is taken only from loads and
    // revenue, so it holds the details of the latest of these events.
    void Record(const std::string& kind, AdMediationSdk::FullscreenCallbacks& c) {
        c.OnAdLoadedEvent.Add([this, kind](const std::string& u, const AdInfo& i) {
            _seen.push_back(kind + " loaded " + u);
            _info = i;
        });
        c.OnAdLoadFailedEvent.Add([this, kind](const std::string& u, const ErrorInfo& e) {
            _seen.push_back(kind + " load failed " + u + " " + ToString(e.Code) + ": " + e.Message);
        });
        c.OnAdDisplayedEvent.Add(
            [this, kind](const std::string& u, const AdInfo&) { _seen.push_back(kind + " displayed " + u); });
        c.OnAdDisplayFailedEvent.Add([this, kind](const std::string& u, const ErrorInfo& e, const AdInfo&) {
            _seen.push_back(kind + " display failed " + u + " " + ToString(e.Code));
        });
        c.OnAdClickedEvent.Add(
            [this, kind](const std::string& u, const AdInfo&) { _seen.push_back(kind + " clicked " + u); });
        c.OnAdHiddenEvent.Add(
            [this, kind](const std::string& u, const AdInfo&) { _seen.push_back(kind + " hidden " + u); });
        c.OnAdRevenuePaidEvent.Add([this, kind](const std::string& u, const AdInfo& i) {
            _seen.push_back(kind + " revenue " + u);
            _info = i;
        });
        c.OnAdReceivedRewardEvent.Add([this, kind](const std::string& u, const Reward& r, const AdInfo&) {
            _seen.push_back(kind + " reward " + u + " " + r.ToString());
        });
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _scheduler.RunFrame(FRAME);
        }
    }

    using Lines = std::vector<std::string>;

    // The order of the fields matters: the scope needs the scheduler built first, and _sdk,
    // declared after both, is destroyed before them and cancels its tasks while the scheduler
    // exists.
    engine::TaskScheduler _scheduler;
    engine::TaskScheduler::Scope _scope;
    engine::LogCapture _log;
    std::unique_ptr<AdMediationSdk> _sdk;
    std::vector<std::string> _seen;
    AdInfo _info;
};

TEST_F(AdsTest, InitialisesLaterAndMasksItsKey) {
    // Built without Create, which would have finished the initialisation before a listener could
    // be added.
    _sdk = std::make_unique<AdMediationSdk>();
    int initialised = 0;
    _sdk->OnSdkInitializedEvent.Add([&](const SdkConfiguration& c) {
        ++initialised;
        EXPECT_TRUE(c.IsSuccessfullyInitialized);
    });
    _sdk->SetSdkKey("mediation-key-abcdef123456");
    _sdk->InitializeSdk();
    // The second call falls within the first one's delay and must not raise a second event.
    _sdk->InitializeSdk();
    EXPECT_FALSE(_sdk->IsInitialized());
    Frames(10);
    EXPECT_TRUE(_sdk->IsInitialized());
    EXPECT_EQ(initialised, 1);
    EXPECT_FALSE(_log.Contains("mediation-key-abcdef123456"));
    // The last four characters of the key are what the mask leaves readable.
    EXPECT_TRUE(_log.Contains("***3456"));
    EXPECT_EQ(AdMediationSdk::Current(), _sdk.get());
}

TEST_F(AdsTest, AnInterstitialLoadsShowsAndClosesAfterItsDuration) {
    AdsSimulationSettings s;
    s.Revenue = 0.004;
    s.NetworkName = "NetA";
    s.Interstitial.Clicked = true;
    Create(s);
    _sdk->LoadInterstitial("inter-1");
    Frames(4);
    EXPECT_FALSE(_sdk->IsInterstitialReady("inter-1")) << "loads take their delay";
    Frames(2);
    EXPECT_TRUE(_sdk->IsInterstitialReady("inter-1"));
    EXPECT_EQ(_seen, Lines{"inter loaded inter-1"});

    _seen.clear();
    _sdk->ShowInterstitial("inter-1", "catInteractionStart");
    // The advert is used up by the call itself, before a frame has run.
    EXPECT_FALSE(_sdk->IsInterstitialReady("inter-1"));
    EXPECT_TRUE(_sdk->IsShowingFullscreenAd());
    Frames(1);
    EXPECT_EQ(_seen, (Lines{"inter displayed inter-1", "inter revenue inter-1"}));
    EXPECT_EQ(_info.NetworkName, "NetA");
    EXPECT_DOUBLE_EQ(_info.Revenue, 0.004);
    EXPECT_EQ(_info.AdUnitIdentifier, "inter-1");
    EXPECT_EQ(_info.Placement, "catInteractionStart");
    // Brings the show to 2.1 seconds: the click is due at 1.0 and the close at 2.0.
    Frames(20);
    EXPECT_EQ(_seen, (Lines{"inter displayed inter-1", "inter revenue inter-1", "inter clicked inter-1",
                            "inter hidden inter-1"}));
    EXPECT_FALSE(_sdk->IsShowingFullscreenAd());
}

TEST_F(AdsTest, LoadFailuresCarryTheConfiguredCode) {
    AdsSimulationSettings s;
    s.Rewarded.Load = LoadOutcome::Fail;
    s.Rewarded.LoadError = ErrorCode::NetworkTimeout;
    s.Rewarded.LoadErrorMessage = "timed out";
    Create(s);
    _sdk->LoadRewardedAd("rew-1");
    Frames(6);
    EXPECT_EQ(_seen, Lines{"rewarded load failed rew-1 NetworkTimeout: timed out"});
    EXPECT_FALSE(_sdk->IsRewardedAdReady("rew-1"));

    // Settings() gives the live settings, so the running SDK picks up the change. The failed load
    // has cleared its Loading flag, so the second call is not ignored.
    _sdk->Settings().Rewarded.Load = LoadOutcome::Succeed;  // the next try works
    _sdk->LoadRewardedAd("rew-1");
    Frames(6);
    EXPECT_TRUE(_sdk->IsRewardedAdReady("rew-1"));
}

// The reward line must come before the hidden line, and only in the watched case. The display
// failure sets no DisplayError, so the default code appears there.
TEST_F(AdsTest, ARewardedAdvertRewardsOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* Name;
        ShowOutcome Outcome;
        bool CloseByHand;
        Lines Expected;
    };
    const Case cases[] = {
        {"watched",
         ShowOutcome::Complete,
         false,
         {"rewarded displayed r", "rewarded revenue r", "rewarded reward r Reward: 5 gems",
          "rewarded hidden r"}},
        {"closed early",
         ShowOutcome::CloseEarly,
         false,
         {"rewarded displayed r", "rewarded revenue r", "rewarded hidden r"}},
        {"closed by the player",
         ShowOutcome::Complete,
         true,
         {"rewarded displayed r", "rewarded revenue r", "rewarded hidden r"}},
        {"display failed", ShowOutcome::DisplayFail, false, {"rewarded display failed r Unspecified"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        AdsSimulationSettings s;
        s.Rewarded.Show = c.Outcome;
        s.RewardLabel = "gems";
        s.RewardAmount = 5;
        Create(s);
        _sdk->LoadRewardedAd("r");
        Frames(6);
        _seen.clear();
        _sdk->ShowRewardedAd("r", "shop_rewarded");
        // These 0.2 seconds are enough for the first two events but short of the early close at
        // 1.0, so the close by hand meets an advert still on screen.
        Frames(2);
        if (c.CloseByHand) {
            _sdk->CloseFullscreenAd();
        }
        // Makes 3.2 seconds in total, past the 2.0 of the show, so a timer that still acted after
        // the close by hand would add a second hidden line.
        Frames(30);
        EXPECT_EQ(_seen, c.Expected);
        // Holds for the display failure as well, since the advert is used up before the outcome is
        // looked at.
        EXPECT_FALSE(_sdk->IsRewardedAdReady("r")) << "an advert shows once";
    }
}

TEST_F(AdsTest, ShowingWithoutAReadyAdvertFailsToDisplay) {
    Create();
    _sdk->ShowInterstitial("never-loaded");
    Frames(1);
    EXPECT_EQ(_seen, Lines{"inter display failed never-loaded FullscreenAdNotReady"});

    _sdk->LoadInterstitial("a");
    _sdk->LoadRewardedAd("b");
    Frames(6);
    _seen.clear();
    _sdk->ShowInterstitial("a");
    _sdk->ShowRewardedAd("b");  // while the interstitial is on screen
    Frames(1);
    EXPECT_EQ(_seen[2], "rewarded display failed b FullscreenAdAlreadyShowing");
    EXPECT_TRUE(_sdk->IsRewardedAdReady("b")) << "a refused show keeps the advert";
}

TEST_F(AdsTest, LoadingBeforeInitialisationFails) {
    // Create would initialise the SDK, so the listeners are attached by hand. This failure does
    // not wait for the load delay, so two frames are enough.
    _sdk = std::make_unique<AdMediationSdk>();
    Record("inter", _sdk->Interstitial);
    _sdk->LoadInterstitial("x");
    Frames(2);
    EXPECT_EQ(_seen, Lines{"inter load failed x Unspecified: SDK not initialised"});
}

TEST_F(AdsTest, ABannerLoadsShowsPaysAndLaysOutAtTheTop) {
    engine::Screen::SetSize(1080, 1920);
    engine::Screen::SetDpi(480);  // density 3
    AdsSimulationSettings s;
    s.Banner.Clicked = true;
    Create(s);
    _sdk->CreateBanner("banner-1", BannerPosition::TopCenter);
    // Can follow CreateBanner because the layout is worked out on request from the current extras.
    _sdk->SetBannerExtraParameter("banner-1", "adaptive_banner", "true");
    _sdk->SetBannerBackgroundColor("banner-1", engine::Color(1, 1, 1, 1));
    // Shown before the load ends, so the loaded, revenue and click events all come when the load
    // completes at 0.5 seconds.
    _sdk->ShowBanner("banner-1");
    EXPECT_FALSE(_sdk->IsBannerShowing("banner-1"));
    Frames(6);
    EXPECT_EQ(_seen, (Lines{"banner loaded banner-1", "banner revenue banner-1", "banner clicked banner-1"}));
    EXPECT_TRUE(_sdk->IsBannerShowing("banner-1"));
    EXPECT_FLOAT_EQ(_sdk->GetAdaptiveBannerHeight(), 50);

    const engine::Rect layout = _sdk->GetBannerLayout("banner-1");
    EXPECT_FLOAT_EQ(layout.x, 0);
    EXPECT_FLOAT_EQ(layout.y, 0);
    // The adaptive banner takes the whole screen width, where a fixed one would be 320 * 3 = 960.
    // The height is 50 * 3 = 150 either way.
    EXPECT_FLOAT_EQ(layout.width, 1080);
    EXPECT_FLOAT_EQ(layout.height, 150);
    EXPECT_EQ(_sdk->BannerBackgroundColor("banner-1").r, 1.0f);

    _sdk->HideBanner("banner-1");
    EXPECT_FALSE(_sdk->IsBannerShowing("banner-1"));
    // An unpaid banner would pay inside this call, so the count can be checked without running a
    // frame.
    _sdk->ShowBanner("banner-1");
    EXPECT_EQ(_seen.size(), 3u) << "revenue is paid once per loaded banner";
    EXPECT_EQ(_sdk->GetBannerLayout("unknown").width, 0);
}

TEST_F(AdsTest, TabletsGetTallerBanners) {
    AdsSimulationSettings s;
    // The height follows this setting alone, not the size of the screen.
    s.IsTablet = true;
    Create(s);
    EXPECT_TRUE(_sdk->IsTablet());
    EXPECT_FLOAT_EQ(_sdk->GetAdaptiveBannerHeight(), 90);
}

// Gives the bidding tests a suite name of their own; the scheduler, the log capture and the
// helpers come from AdsTest.
class HeaderBiddingTest : public AdsTest {};

TEST_F(HeaderBiddingTest, BidsAnswerWithAResponseOrAnError) {
    HeaderBiddingSdk bidding;
    // Misuse throws instead of going to the error handler, which is empty here.
    EXPECT_THROW(VideoAdRequest(320, 480, "slot-v").Load({}, {}), std::logic_error) << "not initialised";
    bidding.Initialize("bidding-app-key-99887766");
    bidding.SetAdNetworkInfo(AdNetworkInfo{AdNetwork::AdMediation});
    EXPECT_EQ(bidding.GetAdNetworkInfo().Network, AdNetwork::AdMediation);
    EXPECT_FALSE(_log.Contains("bidding-app-key-99887766"));

    std::vector<std::string> answers;
    auto ok = [&](const BidResponse& r) {
        answers.push_back("bid " + r.SlotId + " " + std::to_string(r.Width) + "x" + std::to_string(r.Height));
    };
    auto fail = [&](const BidError& e) {
        answers.push_back("error " + std::to_string(e.Code) + " " + e.Message);
    };
    VideoAdRequest(320, 480, "slot-v").Load(ok, fail);
    BannerAdRequest(728, 90, "slot-tablet").Load(ok, fail);
    BannerAdRequest(320, 50, "slot-phone").Load(ok, fail);
    // No answer may come from inside Load; the handlers wait for the frames below.
    EXPECT_TRUE(answers.empty());
    Frames(3);
    EXPECT_EQ(answers, (Lines{"bid slot-v 320x480", "bid slot-tablet 728x90", "bid slot-phone 320x50"}));

    // Changed on the same instance, so later requests see it without a new Initialize.
    bidding.Settings().BidSucceeds = false;
    bidding.Settings().BidErrorMessage = "no bid";
    answers.clear();
    VideoAdRequest(320, 480, "slot-v").Load(ok, fail);
    Frames(3);
    EXPECT_EQ(answers, Lines{"error 204 no bid"});

    // Of the banner sizes, 728x90 and 320x50 passed above and 300x250 is refused. For video the
    // orientation counts: 320x480 passed, 480x320 is refused.
    EXPECT_THROW(BannerAdRequest(300, 250, "slot").Load(ok, fail), std::logic_error);
    EXPECT_THROW(VideoAdRequest(480, 320, "slot").Load(ok, fail), std::logic_error);
}

TEST_F(HeaderBiddingTest, BidsReachTheMediationAsLocalExtraParameters) {
    // Needed because the bid handlers write to _sdk, which is null until then.
    Create();
    HeaderBiddingSdk bidding;
    bidding.Initialize("bidding-app-key-99887766");
    VideoAdRequest(320, 480, "slot-v")
        .Load(
            [&](const BidResponse& r) {
                // The unit was never loaded; setting a parameter creates it. The std::any holds a
                // BidResponse, and the any_cast below needs exactly that type.
                _sdk->SetInterstitialLocalExtraParameter("inter-1", "bid_response", r);
            },
            [&](const BidError& e) { _sdk->SetInterstitialLocalExtraParameter("inter-1", "bid_error", e); });
    Frames(3);
    const auto& extras = _sdk->LocalExtraParameters("inter-1");
    // Stops the test here if the key is missing, since at() below would throw.
    ASSERT_EQ(extras.count("bid_response"), 1u);
    EXPECT_EQ(std::any_cast<BidResponse>(extras.at("bid_response")).SlotId, "slot-v");
}

}  // namespace
}  // namespace vendors::ads
