/*
 * Drives the pop-up through a real stack navigator while fake currency and shop services stand
 * behind it. The fixture's constructor registers both screen templates, binds the fakes and
 * installs the navigator. A test then opens the pop-up with Open, advances time with Frames and
 * presses buttons by path. Results are read from the fakes' logs and the navigator's stack. The
 * buttons answer only once the appear animation is over, so a test that expects a tap to work must
 * run frames first.
 */
#include "game/Hud/UI/Root/PopUps/CurrencyExchangeScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/di/DiContainer.h"
#include "game/Data/ICurrencyService.h"
#include "game/Data/IShopService.h"
#include "game/Hud/UI/Root/PopUps/CurrencyExchangeScreenController.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"
#include "game/Hud/UI/UiTesting_test.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::UI::Root::PopUps {
namespace {

using Core::Currency::CurrencyType;
using ::testing::ElementsAre;

// Balances with a log of every change, in order.
class FakeCurrency final : public Core::Currency::ICurrencyService {
public:
    int soft = 0;
    int hard = 0;
    std::vector<std::string> changes;

    // SetCurrency does not raise this event, so a listener is not told when a test changes a
    // balance.
    engine::Event<CurrencyType, int>& CurrencyChanged() override { return _changed; }
    // Every type other than SOFT reads the hard balance.
    int GetCurrencyAmount(CurrencyType type) const override {
        return type == CurrencyType::SOFT ? soft : hard;
    }
    // Logs the new balance and not the difference: adding 35 to 0 gives "soft=35", taking 70 from
    // 100 gives "hard=30".
    void SetCurrency(CurrencyType type, int value) override {
        (type == CurrencyType::SOFT ? soft : hard) = value;
        changes.push_back(std::string(type == CurrencyType::SOFT ? "soft=" : "hard=") +
                          std::to_string(value));
    }
    void AddCurrency(CurrencyType type, int value) override {
        SetCurrency(type, GetCurrencyAmount(type) + value);
    }
    // A refusal leaves no log entry, so an empty log shows that nothing was taken. A balance equal
    // to the value is enough: 70 of 70 leaves 0.
    bool TrySubtractCurrency(CurrencyType type, int value) override {
        if (GetCurrencyAmount(type) < value) {
            return false;
        }
        SetCurrency(type, GetCurrencyAmount(type) - value);
        return true;
    }
    // The shortfall, never negative: a price of 50 with 15 soft held gives 35.
    int GetRequiredSoftValue(int price) const override { return price > soft ? price - soft : 0; }

private:
    engine::Event<CurrencyType, int> _changed;
};

// Keeps the requested tabs in order and opens nothing itself.
class FakeShop final : public OffersSystem::IShopService {
public:
    std::vector<OffersSystem::FeatureType> tabs;
    void SelectTab(OffersSystem::FeatureType tab) override { tabs.push_back(tab); }
};

// A file that can't be opened gives an empty string, not an error here. The caller's path is
// relative, so the working directory must be the one that holds content/.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The shipped pop-up template and a plain shop screen on the game screen stack.
class CurrencyExchangeScreenTest : public ::testing::Test {
protected:
    CurrencyExchangeScreenTest() {
        _popUpTemplate = Testing::TemplateFromJson("CurrencyExchangeScreen",
                                                   ReadFile("content/templates/CurrencyExchangeScreen.json"));
        // The ShopScreen component is all this template carries, enough for a test to recognise
        // the pushed screen by its type.
        _shopTemplate = &engine::GameObject::CreateDormant("ShopScreen");
        _shopTemplate->AddComponent<Screens::ShopScreen>();
        engine::GameObject& root = engine::GameObject::Create("GameScreens");
        auto& installer = root.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        installer.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
        installer.Settings().ScreensTemplates.emplace_back(&_popUpTemplate->Root());
        installer.Settings().ScreensTemplates.emplace_back(_shopTemplate);
        _project.Bind<Core::Currency::ICurrencyService>().FromInstance(_currency);
        _project.Bind<OffersSystem::IShopService>().FromInstance(_shop);
        _project.Install(installer);
    }

    Navigation::Stack::StackNavigator& Navigator() {
        return *_project.Resolve<Navigation::Stack::StackNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
    }
    // The braces fill the hard price first and the soft amount second. Both are ints, so swapped
    // arguments would still compile.
    CurrencyExchangeScreen& Open(int hard, int soft) {
        return Navigator().Push<CurrencyExchangeScreen>(CurrencyExchangeScreen::Bind({hard, soft}));
    }
    // Each frame is 1/60 s: Frames(120) runs two seconds, Frames(60) one.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(1.0f / 60.0f);
        }
    }
    // The path must name an existing child that has a Text, since neither lookup is checked.
    static std::string TextOf(CurrencyExchangeScreen& screen, const char* path) {
        return screen.GetGameObject()
            .GetTransform()
            .Find(path)
            ->GetGameObject()
            .GetComponent<engine::ui::Text>()
            ->GetText();
    }
    // Calls Press on the component itself, so the effect depends on what is subscribed at that
    // moment.
    static void Tap(CurrencyExchangeScreen& screen, const char* path) {
        screen.GetGameObject()
            .GetTransform()
            .Find(path)
            ->GetGameObject()
            .GetComponent<engine::ui::Button>()
            ->Press();
    }

    // Declared first, so it is built before the container and the templates and destroyed after
    // them.
    engine::Runtime _runtime;
    engine::DiContainer _project;
    std::shared_ptr<engine::Template> _popUpTemplate;
    engine::GameObject* _shopTemplate = nullptr;
    std::shared_ptr<FakeCurrency> _currency = std::make_shared<FakeCurrency>();
    std::shared_ptr<FakeShop> _shop = std::make_shared<FakeShop>();
};

TEST_F(CurrencyExchangeScreenTest, TheTextsShowTheBoundExchange) {
    // A shortfall of 35 soft at the rate 0.5.
    CurrencyExchangeScreen& popUp = Open(70, 35);
    EXPECT_EQ(TextOf(popUp, "Content/Panel/Hard/Amount"), "70");
    EXPECT_EQ(TextOf(popUp, "Content/Panel/Soft/Amount"), "35");
    EXPECT_EQ(TextOf(popUp, "Content/Panel/HeaderInfo"), "NOT ENOUGH 35 - SOFTWARE?");
    EXPECT_EQ(TextOf(popUp, "Content/Panel/TradeInfo"), "FOR JUST 70 HARD DRIVE, YOU WILL \n GET 35 SOFT!");
    // A fractional amount keeps its decimals, with a point.
    EXPECT_EQ(CurrencyExchangeScreen::FormatAmount(2.5f), "2.5");
}

TEST_F(CurrencyExchangeScreenTest, AcceptWithEnoughHardAddsSoftFirstThenTakesHardAndCloses) {
    _currency->hard = 100;
    CurrencyExchangeScreen& popUp = Open(70, 35);
    Frames(120);
    ASSERT_TRUE(popUp.ButtonsWired());
    Tap(popUp, "Content/AcceptButton");
    // The order is part of the check: 0 + 35 soft is logged before 100 - 70 hard.
    EXPECT_THAT(_currency->changes, ElementsAre("soft=35", "hard=30"));
    // Closing takes time too, so the stack is read a second later.
    Frames(60);
    EXPECT_EQ(Navigator().StackSize(), 0u);
    EXPECT_TRUE(_shop->tabs.empty());
}

TEST_F(CurrencyExchangeScreenTest, ShortOfHardTheShopOpensOnItsGemsTabAboveThePopUp) {
    // One short of the price, the nearest balance that must be refused.
    _currency->hard = 69;
    CurrencyExchangeScreen& popUp = Open(70, 35);
    Frames(120);
    Tap(popUp, "Content/AcceptButton");
    EXPECT_TRUE(_currency->changes.empty());
    EXPECT_THAT(_shop->tabs, ElementsAre(OffersSystem::FeatureType::HardCurrency));
    ASSERT_NE(dynamic_cast<Screens::ShopScreen*>(Navigator().Current()), nullptr);
    // The pop-up stays in the stack below the shop, which lets the player come back to it.
    EXPECT_EQ(Navigator().StackSize(), 2u);

    // Gems bought, the shop closed: the same pop-up converts.
    Navigator().Pop();
    Frames(60);
    ASSERT_EQ(Navigator().Current(), &popUp);
    // Exactly the price: the exchange must go through and leave 0.
    _currency->hard = 70;
    Tap(popUp, "Content/AcceptButton");
    EXPECT_THAT(_currency->changes, ElementsAre("soft=35", "hard=0"));
}

TEST_F(CurrencyExchangeScreenTest, TapsBeforeTheAppearAnimationHasFinishedDoNothing) {
    _currency->hard = 100;
    CurrencyExchangeScreen& popUp = Open(70, 35);
    // About 0.03 s, well inside the appear animation.
    Frames(2);
    ASSERT_FALSE(popUp.ButtonsWired());
    Tap(popUp, "Content/AcceptButton");
    Tap(popUp, "Content/CloseButton");
    EXPECT_TRUE(_currency->changes.empty());
    EXPECT_EQ(Navigator().StackSize(), 1u);

    // Once the animation is over the close button works, and the early accept tap has not been
    // kept for later: the log is still empty.
    Frames(120);
    Tap(popUp, "Content/CloseButton");
    Frames(60);
    EXPECT_EQ(Navigator().StackSize(), 0u);
    EXPECT_TRUE(_currency->changes.empty());
}

TEST_F(CurrencyExchangeScreenTest, TheHeaderSetupShowsBothCountersAndNoCloseButton) {
    CurrencyExchangeScreen& popUp = Open(2, 1);
    const auto& setup = popUp.CustomHeaderSetup();
    EXPECT_FALSE(setup->headerEnabled);
    EXPECT_TRUE(setup->softCurrencyEnabled);
    EXPECT_TRUE(setup->hardCurrencyEnabled);
    EXPECT_FALSE(setup->closeButtonEnabled);
}

}  // namespace
}  // namespace game::UI::Root::PopUps
