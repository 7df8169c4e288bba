/*
 * Drives banners through the mediation SDK and compares the panel on the screen with the layout
 * the SDK reports. Both are measured in pixels from the top left, so one expected rectangle serves
 * for the two. Time moves in frames of 0.1 s, and the delays are set to 0.1 s so that two frames
 * see them through.
 */
#include "vendors/ads/BannerPanel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "vendors/ads/AdMediationSdk.h"

namespace vendors::ads {
namespace {

// The banner's box in screen pixels with the origin at the top left, as GetBannerLayout reports it.
engine::Rect ShownRect() {
    engine::GameObject* box = engine::GameObject::Find("BannerAd");
    if (box == nullptr) {
        return {};
    }
    // The corners run bottom left, top left, top right, with y growing upwards. The top edge is
    // therefore subtracted from the screen height: a strip whose top is at 100 on a 1920 screen is
    // reported at y = 1820.
    const auto c = static_cast<engine::ui::RectTransform&>(box->GetTransform()).GetWorldCorners();
    return engine::Rect(c[0].x, static_cast<float>(engine::Screen::Height()) - c[1].y, c[2].x - c[0].x,
                        c[1].y - c[0].y);
}

class BannerPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::SetDpi(320);  // density 2
    }
    // The screen is global state, so later tests get their size and density back.
    void TearDown() override {
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::SetDpi(160);
    }

    void Create(bool tablet) {
        AdsSimulationSettings s;
        s.InitializeDelaySeconds = 0.1f;
        s.LoadDelaySeconds = 0.1f;
        s.IsTablet = tablet;
        // When a case replaces an earlier SDK, the new one is constructed before the assignment
        // destroys the old one.
        _sdk = std::make_unique<AdMediationSdk>(s);
        _sdk->InitializeSdk();
        Frames(2);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(0.1f);
        }
    }

    // Declared before the SDK, so the runtime is destroyed after it.
    engine::Runtime _runtime;
    std::unique_ptr<AdMediationSdk> _sdk;
};

TEST_F(BannerPanelTest, ThePanelSitsWhereTheLayoutSays) {
    struct Case {
        const char* Name;
        BannerPosition Position;
        bool Adaptive;
        bool Tablet;
        engine::Rect Expected;  // top-left origin
    };
    // At density 2 the 320 x 50 phone banner becomes 640 x 100 and the 728 x 90 tablet banner 1456
    // x 180. The tablet banner is wider than the 1080 screen, so centring it gives a negative x of
    // -188.
    const Case cases[] = {
        {"adaptive at the top", BannerPosition::TopCenter, true, false, {0, 0, 1080, 100}},
        {"phone at the bottom left", BannerPosition::BottomLeft, false, false, {0, 1820, 640, 100}},
        {"tablet centred", BannerPosition::Centered, false, true, {(1080 - 1456) / 2.0f, 870, 1456, 180}},
        {"phone at the top right", BannerPosition::TopRight, false, false, {440, 0, 640, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Create(c.Tablet);
        _sdk->CreateBanner("banner", c.Position);
        if (c.Adaptive) {
            _sdk->SetBannerExtraParameter("banner", "adaptive_banner", "true");
        }
        _sdk->ShowBanner("banner");
        EXPECT_EQ(engine::GameObject::Find("BannerAd"), nullptr) << "nothing before it loads";
        Frames(2);
        const engine::Rect layout = _sdk->GetBannerLayout("banner");
        const engine::Rect shown = ShownRect();
        for (const auto& [got, want, what] :
             {std::tuple{layout, c.Expected, "layout"}, std::tuple{shown, c.Expected, "panel"}}) {
            EXPECT_NEAR(got.x, want.x, 0.01f) << what;
            EXPECT_NEAR(got.y, want.y, 0.01f) << what;
            EXPECT_NEAR(got.width, want.width, 0.01f) << what;
            EXPECT_NEAR(got.height, want.height, 0.01f) << what;
        }
        _sdk->HideBanner("banner");
        // The panel's objects go at the end of a frame; without this one the next case would still
        // find the old banner.
        Frames(1);
        EXPECT_EQ(engine::GameObject::Find("BannerAd"), nullptr) << "hidden";
    }
}

TEST_F(BannerPanelTest, AShownBannerFollowsTheScreenAndItsSettings) {
    Create(false);
    _sdk->CreateBanner("banner", BannerPosition::BottomCenter);
    _sdk->SetBannerBackgroundColor("banner", engine::Color(1, 1, 1, 1));
    _sdk->ShowBanner("banner");
    Frames(2);
    engine::GameObject* box = engine::GameObject::Find("BannerAd");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetComponent<engine::ui::Image>()->GetColor(), engine::Color(1, 1, 1, 1));
    _sdk->SetBannerBackgroundColor("banner", engine::Color(0, 0, 1, 1));
    EXPECT_EQ(box->GetComponent<engine::ui::Image>()->GetColor(), engine::Color(0, 0, 1, 1));

    engine::Screen::SetSize(1920, 1080);  // turned to landscape
    // The same panel is laid out again: x becomes (1920 - 640) / 2 = 640 and y becomes 1080 - 100
    // = 980.
    Frames(1);
    EXPECT_NEAR(ShownRect().x, (1920 - 640) / 2.0f, 0.01f);
    EXPECT_NEAR(ShownRect().y, 1080 - 100, 0.01f);

    // Made adaptive while shown: the panel is rebuilt to the new width.
    _sdk->SetBannerExtraParameter("banner", "adaptive_banner", "true");
    Frames(1);
    EXPECT_NEAR(ShownRect().width, 1920, 0.01f);
    EXPECT_EQ(_sdk->GetBannerLayout("banner").width, 1920);
    // Looked up again, because the rebuild replaced the object that box points to. The colour set
    // earlier has to survive the rebuild.
    EXPECT_EQ(engine::GameObject::Find("BannerAd")->GetComponent<engine::ui::Image>()->GetColor(),
              engine::Color(0, 0, 1, 1));

    _sdk.reset();
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("BannerAd"), nullptr) << "the SDK takes its banners along";
}

}  // namespace
}  // namespace vendors::ads
