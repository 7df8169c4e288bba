/*
 * Shows simulated full-screen adverts through the mediation SDK and checks their panels, their
 * callbacks and who receives the taps. The fixture puts a game button under the advert and records
 * the callbacks as lines, so a test can compare their exact order. A last test, with its own
 * runtime and a headless platform, compares the rendered pixels. Panels are destroyed at the end
 * of a frame, so several checks depend on whether a frame has run since the advert closed.
 */
#include "vendors/ads/FullscreenAdPanel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputDriver.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/render/ReferenceImage.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vendors/ads/AdMediationSdk.h"

namespace vendors::ads {
namespace {

using Lines = std::vector<std::string>;

// The 0.1 s delays pass within two test frames, and a full show of 2 s within 25. The amount of 3
// differs from the default of 1, so the recorded "reward r 3" proves that the setting is used.
AdsSimulationSettings FastSettings() {
    AdsSimulationSettings s;
    s.InitializeDelaySeconds = 0.1f;
    s.LoadDelaySeconds = 0.1f;
    s.ShowDurationSeconds = 2.0f;
    s.RewardLabel = "coins";
    s.RewardAmount = 3;
    return s;
}

// Records the full-screen callbacks of one format as lines.
void Record(AdMediationSdk::FullscreenCallbacks& c, Lines& seen) {
    c.OnAdDisplayedEvent.Add(
        [&seen](const std::string& u, const AdInfo&) { seen.push_back("displayed " + u); });
    c.OnAdRevenuePaidEvent.Add(
        [&seen](const std::string& u, const AdInfo&) { seen.push_back("revenue " + u); });
    c.OnAdReceivedRewardEvent.Add([&seen](const std::string& u, const Reward& r, const AdInfo&) {
        seen.push_back("reward " + u + " " + std::to_string(r.Amount));
    });
    c.OnAdHiddenEvent.Add([&seen](const std::string& u, const AdInfo&) { seen.push_back("hidden " + u); });
}

// The middle of the diagonal from the bottom left to the top right corner, with y growing upwards
// as the input driver takes it.
engine::Vector2 CentreOf(const engine::GameObject& go) {
    const auto corners = static_cast<engine::ui::RectTransform&>(go.GetTransform()).GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// A runtime on a 540 x 960 screen with an initialised SDK and a game canvas: one button covering the
// screen, which must never get the presses meant for an advert.
class FullscreenAdPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(540, 960);
        // Input state is shared between tests, so it is cleared before and after each one.
        engine::InputDriver::Reset();
        engine::GameObject& canvas = engine::GameObject::Create("GameCanvas");
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::GraphicRaycaster>();
        engine::GameObject::Create("GameEventSystem").AddComponent<engine::ui::EventSystem>();
        engine::GameObject& cover = engine::GameObject::Create("GameButton", &canvas.GetTransform());
        // Anchors at the two opposite corners with no extra size stretch the button over the whole
        // canvas.
        auto& rect = cover.ReplaceTransform<engine::ui::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        cover.AddComponent<engine::ui::Image>();
        cover.AddComponent<engine::ui::Button>().OnClick().Add([this] { ++_gameClicks; });

        _sdk = std::make_unique<AdMediationSdk>(FastSettings());
        // The handlers are added before initialising, so no event of a test can be missed.
        Record(_sdk->Interstitial, _seen);
        Record(_sdk->Rewarded, _seen);
        _sdk->InitializeSdk();
        Frames(2);
    }
    void TearDown() override {
        engine::InputDriver::Reset();
        engine::Screen::SetSize(1080, 1920);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(0.1f);
        }
    }

    // A tap: down in one frame, up in the next.
    void Tap(const engine::Vector2& at) {
        // Press and release go into separate input frames, each followed by a runtime frame in
        // which the UI can react to it.
        engine::InputDriver::BeginFrame();
        engine::InputDriver::Press(0, at.x, at.y);
        Frames(1);
        engine::InputDriver::BeginFrame();
        engine::InputDriver::Release(0, at.x, at.y);
        Frames(1);
        engine::InputDriver::BeginFrame();
    }

    void ShowLoaded(bool rewarded, const std::string& unit) {
        if (rewarded) {
            _sdk->LoadRewardedAd(unit);
        } else {
            _sdk->LoadInterstitial(unit);
        }
        // 0.2 s of game time, enough for the 0.1 s load delay; the advert must be loaded before it
        // is shown.
        Frames(2);
        if (rewarded) {
            // No frame runs after the show, so the caller can check that the panel is there at
            // once.
            _sdk->ShowRewardedAd(unit, "placement");
        } else {
            _sdk->ShowInterstitial(unit, "placement");
        }
    }

    // Declared before the SDK, so the runtime is destroyed after it.
    engine::Runtime _runtime;
    std::unique_ptr<AdMediationSdk> _sdk;
    Lines _seen;
    int _gameClicks = 0;
};

TEST_F(FullscreenAdPanelTest, TheCloseButtonClosesTheInterstitialAndNothingReachesTheGame) {
    ShowLoaded(false, "inter-1");
    engine::GameObject* panel = engine::GameObject::Find("AdvertPanel");
    ASSERT_NE(panel, nullptr) << "the panel comes with the show";
    EXPECT_GT(panel->GetComponent<engine::ui::Canvas>()->SortingOrder(), 0);
    engine::GameObject* close = engine::GameObject::Find("AdvertCloseButton");
    ASSERT_NE(close, nullptr);
    // On this screen, half the panel's reference size, the centre lies 110 / 2 = 55 pixels from
    // both edges, at (485, 905). It is taken now because the button is gone after the tap.
    const engine::Vector2 at = CentreOf(*close);
    EXPECT_GT(at.x, 540 * 0.75f) << "top right";
    EXPECT_GT(at.y, 960 * 0.75f);

    Frames(1);
    // The centre of the screen lies on the creative, which covers the game button but closes
    // nothing.
    Tap({270, 480});  // on the advert, not on its close button
    EXPECT_TRUE(_sdk->IsShowingFullscreenAd());
    // The tap runs its own frames, so the panel is already destroyed when it returns.
    Tap(at);
    EXPECT_FALSE(_sdk->IsShowingFullscreenAd());
    EXPECT_EQ(_seen, (Lines{"displayed inter-1", "revenue inter-1", "hidden inter-1"}));
    EXPECT_EQ(_gameClicks, 0) << "the advert covers the game";
    EXPECT_EQ(engine::GameObject::Find("AdvertPanel"), nullptr) << "destroyed at the end of the frame";

    Tap({270, 480});
    EXPECT_EQ(_gameClicks, 1) << "the game's UI works again";
    // 3 s, well past the 2 s after which the advert would have ended by itself.
    Frames(30);
    EXPECT_EQ(_seen.size(), 3u) << "the closed advert's timer does nothing";
}

TEST_F(FullscreenAdPanelTest, ARewardedPanelGoesWithItsAdvert) {
    struct Case {
        const char* Name;
        bool PressClose;
        Lines Expected;
    };
    // The two cases differ by the reward line alone: closing early grants nothing, watching to the
    // end grants 3 before the advert is hidden.
    const Case cases[] = {
        {"closed by the player", true, {"displayed r", "revenue r", "hidden r"}},
        {"watched to the end", false, {"displayed r", "revenue r", "reward r 3", "hidden r"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share one SDK and one record, so the lines of the previous case have to go.
        _seen.clear();
        ShowLoaded(true, "r");
        Frames(1);
        engine::GameObject* close = engine::GameObject::Find("AdvertCloseButton");
        ASSERT_NE(close, nullptr);
        if (c.PressClose) {
            close->GetComponent<engine::ui::Button>()->Press();
            // The button still exists, as no frame has run since the first press. The advert must
            // not report being hidden twice.
            close->GetComponent<engine::ui::Button>()->Press();  // the second press of a closing panel
        }
        // 2.5 s, which covers the 2 s show and also lets the timer of an advert closed early run
        // out before the next case.
        Frames(25);
        EXPECT_EQ(_seen, c.Expected);
        EXPECT_EQ(engine::GameObject::Find("AdvertPanel"), nullptr);
    }
}

TEST_F(FullscreenAdPanelTest, AnAdvertShownFromTheHiddenCallbackGetsItsOwnPanel) {
    // Loaded up front, because the callback shows it immediately; the frames inside ShowLoaded let
    // both loads finish.
    _sdk->LoadRewardedAd("next");
    bool chained = false;
    _sdk->Interstitial.OnAdHiddenEvent.Add([&](const std::string&, const AdInfo&) {
        // Limits the chain to one rewarded advert, however often the event is raised.
        if (!chained) {
            chained = true;
            _sdk->ShowRewardedAd("next");
        }
    });
    ShowLoaded(false, "first");
    Frames(1);
    // Taken before the press, since afterwards two panels with a button of this name exist until
    // the frame ends.
    engine::ui::Button* firstClose =
        engine::GameObject::Find("AdvertCloseButton")->GetComponent<engine::ui::Button>();
    firstClose->Press();
    // The hidden callback runs inside Press, so the second advert is already showing without a
    // frame in between.
    ASSERT_TRUE(_sdk->IsShowingFullscreenAd()) << "the rewarded advert follows";
    firstClose->Press();  // the old button, still there until the end of the frame
    EXPECT_TRUE(_sdk->IsShowingFullscreenAd());
    // The first panel is destroyed in this frame, so what is found next belongs to the second
    // advert.
    Frames(1);
    EXPECT_NE(engine::GameObject::Find("AdvertPanel"), nullptr) << "the second advert's panel stays";
}

TEST(FullscreenAdPanelScreenshot, AnInterstitialCoversTheScreen) {
    engine::HeadlessPlatformSettings settings;
    // A quarter of the panel's reference size in both directions, so its 720 x 600 creative is
    // drawn as 180 x 150 pixels.
    settings.Width = 270;
    settings.Height = 480;
    settings.Graphics = true;
    engine::Runtime runtime;
    engine::HeadlessPlatform platform(settings);
    engine::PlatformDriver driver(runtime, platform);
    AdsSimulationSettings s = FastSettings();
    // Fixed here although it equals the default, because the panel prints it and the reference
    // image depends on the text.
    s.NetworkName = "SimulatedNetwork";
    AdMediationSdk sdk(s);
    sdk.InitializeSdk();
    for (int i = 0; i < 10; ++i) {
        driver.RunFrame();
    }
    sdk.LoadInterstitial("inter-main");
    for (int i = 0; i < 10; ++i) {
        driver.RunFrame();
    }
    sdk.ShowInterstitial("inter-main", "catInteractionStart");
    driver.RunFrame();
    const engine::Image shot = platform.ReadPixels();
    // Drops the lowest byte of the pixel and keeps red, green and blue.
    auto rgb = [&](int x, int yFromTop) { return shot.PixelAt(x, yFromTop) >> 8; };
    // The samples avoid the texts. The creative spans x 45 to 225 and y 165 to 315, so x = 5 is
    // background and (135, 200) lies above the centred label. The close button spans x 225 to 260
    // and y 10 to 45, and (251, 15) is near its corner, away from the X.
    EXPECT_EQ(rgb(5, 240), 0x172138u) << "background";
    EXPECT_EQ(rgb(135, 200), 0xf59429u) << "creative";
    EXPECT_EQ(rgb(251, 15), 0x4c4c52u) << "close button";
    EXPECT_EQ(engine::ReferenceImage::Compare(shot, "vendors/ads/testdata/interstitial_panel.png"), "");
    // Puts back the size the other tests expect, as the screen is shared.
    engine::Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace vendors::ads
