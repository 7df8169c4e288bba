/*
 * Tests the rewards screen together with its controller, on a real runtime but with a fake
 * currency service. The fixture builds the screen from JSON, binds the prizes and starts the
 * controller; the tests then press OK and advance time in fixed frames. They check the counters,
 * the visible flight target and the index of the current prize. Open has to come first in each
 * test, since it sets the pointers the other helpers use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Screens/RewardsScreenController.h"
#include "game/UI/UiTesting_test.h"

namespace game::Screens {
namespace {

using UI::Root::Screens::RewardParams;
using UI::Root::Screens::RewardsScreen;
using UI::Root::Screens::RewardType;

// Holds fixed balances and ignores every change, so a counter that grows on the screen was raised
// by the screen side and not by this service. Any type other than SOFT reads the hard balance.
class FakeCurrency final : public Core::Currency::ICurrencyService {
public:
    engine::Event<Core::Currency::CurrencyType, int>& CurrencyChanged() override { return changed; }
    int GetCurrencyAmount(Core::Currency::CurrencyType type) const override {
        return type == Core::Currency::CurrencyType::SOFT ? soft : hard;
    }
    void SetCurrency(Core::Currency::CurrencyType, int) override {}
    void AddCurrency(Core::Currency::CurrencyType, int) override {}
    bool TrySubtractCurrency(Core::Currency::CurrencyType, int) override { return false; }
    int GetRequiredSoftValue(int) const override { return 0; }
    engine::Event<Core::Currency::CurrencyType, int> changed;
    int soft = 250;
    int hard = 7;
};

// The smallest layout the screen needs: its fields name the child objects, so a renamed child must
// be renamed in the fields too, and in the TargetShown calls.
constexpr const char* SCREEN = R"({
  "name": "RewardsScreen",
  "components": [{"type": "RectTransform"},
    {"type": "RewardsScreen", "fields": {"_rewardImage": {"ref": "Picture", "component": "Image"},
      "_softTransform": "Soft", "_hardTransform": "Hard", "_inventoryTransform": "Inventory",
      "_customTransform": "Custom"}}],
  "children": [
    {"name": "Picture", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
    {"name": "Soft", "components": [{"type": "RectTransform"}]},
    {"name": "Hard", "components": [{"type": "RectTransform"}]},
    {"name": "Inventory", "components": [{"type": "RectTransform"}]},
    {"name": "Custom", "components": [{"type": "RectTransform"}]}
  ]
})";

class RewardsScreenTest : public ::testing::Test {
protected:
    // Builds the screen in the order it depends on: the prizes are bound into the container before
    // the template is instantiated from it, and the controller is made once the component exists.
    void Open(std::vector<RewardParams> rewards) {
        _template = UI::Testing::TemplateFromJson("RewardsScreen", SCREEN);
        RewardsScreen::Bind(std::move(rewards))(_container);
        _root = &UI::Testing::InstantiateInto(*_template, _container);
        _screen = _root->GetComponent<RewardsScreen>();
        // The deleter is empty because the component belongs to its game object; the shared
        // pointer only satisfies the constructor.
        _controller = engine::MakeWith<RewardsScreenController>(
            std::shared_ptr<RewardsScreen>(_screen, [](RewardsScreen*) {}), _currency, nullptr, nullptr);
        // Set before Initialize so that a picture requested during it is recorded too. The order
        // of the recorded types shows which prizes were displayed.
        _controller->SetPictureSource([this](const RewardParams& reward) {
            _pictured.push_back(reward.rewardType);
            return nullptr;
        });
        _controller->Initialize();
        _runtime.Frame(FRAME);
    }
    void Seconds(float seconds) {
        // The small tolerance keeps rounding in the summed time from adding a frame: 0.5 seconds
        // gives 25 frames, the last one starting near t = 0.48.
        for (float t = 0; t < seconds - 1e-4f; t += FRAME) {
            _runtime.Frame(FRAME);
        }
    }
    // The name must be that of an existing child, as the result of Find is used unchecked.
    bool TargetShown(const char* name) {
        return _root->GetTransform().Find(name)->GetGameObject().ActiveSelf();
    }

    static constexpr float FRAME = 0.02f;
    // Declared ahead of the other objects, so it is destroyed after them.
    engine::Runtime _runtime;
    engine::DiContainer _container;
    std::shared_ptr<engine::Template> _template;
    engine::GameObject* _root = nullptr;
    RewardsScreen* _screen = nullptr;
    std::shared_ptr<FakeCurrency> _currency = std::make_shared<FakeCurrency>();
    std::shared_ptr<RewardsScreenController> _controller;
    std::vector<RewardType> _pictured;
};

// Follows two prizes from start to end: 100 soft currency, which has a counter, then a food item,
// which has none.
TEST_F(RewardsScreenTest, ASoftPrizeFliesToItsCounterWhichAddsItAndOkWaitsForTheAppearAndTheFlight) {
    Open({RewardParams(RewardType::SoftCurrency, 100, "", false),
          RewardParams(RewardType::Food, 1, "Fish", false)});
    EXPECT_EQ(_screen->SoftAmount(), 250);
    EXPECT_EQ(_screen->HardAmount(), 7);
    EXPECT_TRUE(TargetShown("Soft"));
    EXPECT_FALSE(TargetShown("Inventory"));

    _screen->HandleOkButtonClick();  // during the appear animation
    Seconds(0.5f);
    EXPECT_EQ(_screen->SoftAmount(), 250) << "OK ignored while appearing";
    Seconds(RewardsScreen::APPEAR_DURATION);
    _screen->HandleOkButtonClick();
    _screen->HandleOkButtonClick();  // while flying
    // Long enough for the prize to reach the counter, 250 + 100 = 350, while the move to the next
    // prize is checked only after another half second.
    Seconds(0.35f);
    EXPECT_EQ(_screen->SoftAmount(), 350);
    EXPECT_EQ(_screen->HardAmount(), 7);
    Seconds(0.5f);
    EXPECT_EQ(_controller->CurrentRewardIndex(), 1) << "one flight for two presses";
    EXPECT_TRUE(TargetShown("Inventory"));
    EXPECT_FALSE(TargetShown("Soft"));
    EXPECT_EQ(_pictured, (std::vector<RewardType>{RewardType::SoftCurrency, RewardType::Food}));

    // One press moves the index from 1 to 2, which equals the number of prizes and so marks the
    // end of the list.
    _screen->HandleOkButtonClick();
    Seconds(1.0f);
    EXPECT_EQ(_controller->CurrentRewardIndex(), 2);
    EXPECT_EQ(_screen->SoftAmount(), 350) << "a food prize changes no counter";
    _screen->HandleOkButtonClick();  // after the last prize: nothing more to fly
    Seconds(1.0f);
    EXPECT_EQ(_controller->CurrentRewardIndex(), 2);
}

// With no prizes, no picture is requested, and a press after the appear time leaves the index at
// 0.
TEST_F(RewardsScreenTest, AnEmptyListShowsNothingAndReadsNoEntry) {
    Open({});
    EXPECT_TRUE(_pictured.empty());
    Seconds(RewardsScreen::APPEAR_DURATION + 0.1f);
    _screen->HandleOkButtonClick();
    Seconds(1.0f);
    EXPECT_EQ(_controller->CurrentRewardIndex(), 0);
}

}  // namespace
}  // namespace game::Screens
