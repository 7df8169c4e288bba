/*
 * Checks the inset on a real canvas and rect, with the advert service running over fakes. The
 * fixture starts the service with the banner enabled and builds a fully stretched area under a
 * canvas of scale 2; Add() then attaches the component with its fields and service in place and
 * runs one frame. Tests switch the banner through the service and read the rect's offsets.
 */
#include "game/Core/Services/Ads/BannerOffsetProvider.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/json/JsonCodec.h"
#include "game/Core/Services/Ads/AdsFakes_test.h"
#include "game/Core/Services/Ads/AdsService.h"
#include "game/Utils/DeviceMetrics/PhysicalScreenScaleProvider.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::Core::Services::Ads {
namespace {

using namespace Testing;

class BannerOffsetTest : public ::testing::Test {
protected:
    BannerOffsetTest() {
        // Set before Bootstrap(), so the service finds the banner enabled when it starts.
        _remote->Values = {{"bannerEnabled", "true"}};
        engine::Task<void> bootstrap = _ads->Bootstrap();
        engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
        canvasObject.AddComponent<engine::ui::Canvas>().SetScaleFactor(2.0f);
        _area = &engine::GameObject::Create("Content", &canvasObject.GetTransform());
        _rect = &_area->ReplaceTransform<engine::ui::RectTransform>();
        // Anchors at opposite corners of the parent make the offsets plain edge insets, so zero
        // offsets fill the canvas and any later value comes from the component.
        _rect->SetAnchorMin({0, 0});
        _rect->SetAnchorMax({1, 1});
        _rect->SetOffsetMin({0, 0});
        _rect->SetOffsetMax({0, 0});
    }

    BannerOffsetProvider& Add(const char* fields) {
        // The area stays inactive until the fields are decoded and the service is injected, so the
        // component does not start half set up. The frame after activation gives LateUpdate() its
        // first run.
        _area->SetActive(false);
        auto& provider = _area->AddComponent<BannerOffsetProvider>();
        engine::JsonCodec::DecodeInto(fields, provider);
        engine::InjectWith(provider, std::static_pointer_cast<IAdsService>(_ads));
        _area->SetActive(true);
        _runtime.Frame(0.016f);
        return provider;
    }

    engine::Runtime _runtime;
    Utils::Testing::TempDir _dir;
    std::shared_ptr<FakeAdapter> _adapter = std::make_shared<FakeAdapter>();
    std::shared_ptr<FakeRemoteConfig> _remote = std::make_shared<FakeRemoteConfig>();
    std::shared_ptr<AdsService> _ads =
        engine::MakeWith<AdsService>(_adapter, _remote, std::make_shared<FakeSubscription>(),
                                     std::make_shared<engine::Preferences>(_dir.Path()));
    engine::GameObject* _area = nullptr;
    engine::ui::RectTransform* _rect = nullptr;
};

TEST_F(BannerOffsetTest, TheTopInsetFollowsTheBanner) {
    _ads->HideBanner();
    BannerOffsetProvider& provider = Add(R"({"_position": "Top"})");
    EXPECT_FLOAT_EQ(_rect->OffsetMax().y, 0) << "no banner, no inset";

    _ads->ShowBanner();
    _runtime.Frame(0.016f);
    // 50 is the banner height in this set-up and 2 the canvas scale; the density is asked for
    // rather than fixed, so the test holds on other screens.
    const float expected =
        50.0f * Utils::DeviceMetrics::PhysicalScreenScaleProvider::GetPhysicalScreenScaleFactor() / 2.0f;
    EXPECT_FLOAT_EQ(provider.LastOffset(), expected);
    EXPECT_FLOAT_EQ(_rect->OffsetMax().y, -expected) << "the top edge comes down by the banner";
    EXPECT_FLOAT_EQ(_rect->OffsetMin().y, 0);

    // No frame runs before the check, so the zero must come from the subscription and not from
    // LateUpdate().
    _ads->HideBanner();
    EXPECT_FLOAT_EQ(_rect->OffsetMax().y, 0) << "hiding gives the space back at once";
}

TEST_F(BannerOffsetTest, TheBottomInsetByDefault) {
    // Empty fields leave `_position` at its default. ShowBanner() is not needed, as the enabled
    // banner is already active after Bootstrap().
    BannerOffsetProvider& provider = Add("{}");
    EXPECT_EQ(provider.Position(), BannerPosition::Bottom);
    EXPECT_GT(_rect->OffsetMin().y, 0);
    EXPECT_FLOAT_EQ(_rect->OffsetMax().y, 0);
}

}  // namespace
}  // namespace game::Core::Services::Ads
