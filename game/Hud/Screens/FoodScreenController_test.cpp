/*
 * Runs the food screen from its real template on a real navigator stack, with test doubles for the
 * money, the stock, the exchanger and the food service. The constructor fills the catalogue, lists
 * the screen templates, binds the services, starts the container and pushes the main screen, and
 * that order has to hold. A test then pushes the food screen and steps frames, because the content
 * is built over several of them. Results are read from what the doubles recorded, from the cells
 * on the screen and from counts of live template instances.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Care/FoodSystem/FoodServices.h"
#include "game/Core/Currency/ICurrencyExchanger.h"
#include "game/Core/Services/Assets/AssetsService.h"
#include "game/Data/ICurrencyService.h"
#include "game/Hud/Screens/FoodScreenController.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Hud/UI/Root/Screens/FoodScreen/FoodScreen.h"
#include "game/Hud/UI/Root/Screens/FoodScreen/HeaderFoodContent.h"
#include "game/Hud/UI/Root/Screens/FoodScreen/UIFoodItem.h"
#include "game/Hud/UI/Root/Screens/MainScreen.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "packages/navigation/Stack/StackNavigator.h"
#include "packages/navigation/Stack/StackNavigatorInstaller.h"

namespace game::Screens {
namespace {

using Core::Currency::CurrencyType;
using FoodSystem::FoodHeaderType;
using FoodSystem::FoodItemType;
using UI::Root::Screens::FoodScreen;
using UI::Root::Screens::HeaderFoodContent;
using UI::Root::Screens::UIFoodItem;

// Writes the open and close messages and the eating cancels into one list, so that a test can
// check their order relative to each other as well as their number.
class JournalFood final : public FoodSystem::IFoodService {
public:
    JournalFood() {
        // The callback captures this object, so the subscription is kept and disposed of in the
        // destructor, before any member it writes to is destroyed.
        _subscription = opened.AsObservable().Subscribe(
            [this](const bool& open) { journal.push_back(open ? "opened" : "closed"); });
    }
    ~JournalFood() override { _subscription->Dispose(); }
    engine::Event<FoodItemType>& FoodRemoved() override { return removed; }
    engine::ReactiveCommand<bool>& IsOpenedScreenCommand() override { return opened; }
    engine::Transform* EatFoodPoint() const override { return nullptr; }
    void SetEatFoodPoint(engine::Transform*) override {}
    void EatFood(FoodItemType, float, bool) override {}
    int GetFoodItemCount(FoodItemType) const override { return 0; }
    std::vector<FoodItemType> GetFindFoodsInWorld() const override { return {}; }
    void CancelEating() override { journal.push_back("cancel"); }
    engine::Event<FoodItemType> removed;
    engine::ReactiveCommand<bool> opened;
    std::vector<std::string> journal;

private:
    std::shared_ptr<engine::IDisposable> _subscription;
};

class Stock final : public FoodSystem::IFoodAddingService {
public:
    engine::Event<FoodItemType>& NewPurchasedFoodAdded() override { return added; }
    const FoodSystem::PurchasedFoodStock& PurchasedFood() const override { return stock; }
    // The map creates a missing entry with a count of zero, so the first purchase of a food leaves
    // 1. No event is raised here.
    void AddNewPurchasedFood(FoodItemType type) override { ++stock[type]; }
    bool RemoveAndTryDeletePurchaseFood(FoodItemType) override { return false; }
    engine::Event<FoodItemType> added;
    FoodSystem::PurchasedFoodStock stock;
};

class Purse final : public Core::Currency::ICurrencyService {
public:
    engine::Event<CurrencyType, int>& CurrencyChanged() override { return changed; }
    int GetCurrencyAmount(CurrencyType type) const override {
        // Anything other than SOFT reads the hard balance, and Of makes the same choice for
        // writes.
        return type == CurrencyType::SOFT ? soft : hard;
    }
    void SetCurrency(CurrencyType type, int value) override { Of(type) = value; }
    void AddCurrency(CurrencyType type, int value) override { Of(type) += value; }
    // Takes the whole amount or nothing: 10 coins cover a price of 10 and leave 0, while 4 coins
    // fail and stay 4. The change event is not raised.
    bool TrySubtractCurrency(CurrencyType type, int value) override {
        if (value > Of(type)) {
            return false;
        }
        Of(type) -= value;
        return true;
    }
    // The shortfall, never negative: a price of 10 with 4 coins gives 6, and with 12 coins gives
    // 0.
    int GetRequiredSoftValue(int price) const override { return std::max(0, price - soft); }
    int& Of(CurrencyType type) { return type == CurrencyType::SOFT ? soft : hard; }
    engine::Event<CurrencyType, int> changed;
    int soft = 0;
    int hard = 0;
};

class Exchanger final : public Core::Currency::ICurrencyExchanger {
public:
    // Keeps the requested amount instead of showing a pop-up, so an empty list means the exchanger
    // was not asked for.
    void ShowCurrencyExchanger(int required) override { shown.push_back(required); }
    std::vector<int> shown;
};

// The shipped food screen over the main screen on the game stack, with the shipped section and cell
// templates, a catalogue of four foods whose first is exclusive, and the shipped buying service.
class FoodScreenTest : public ::testing::Test {
protected:
    FoodScreenTest() {
        // The two header types alternate, so grouping by type differs from plain catalogue order:
        // the first section gets Steak and Cola, the second Apple and Pizza. Each section holds
        // one price in each currency.
        config->FoodItemsData = {{FoodItemType::Steak, FoodHeaderType::EXCLUSIVE, {}, CurrencyType::HARD, 5},
                                 {FoodItemType::Apple, FoodHeaderType::DEFAULT, {}, CurrencyType::SOFT, 10},
                                 {FoodItemType::Cola, FoodHeaderType::EXCLUSIVE, {}, CurrencyType::SOFT, 20},
                                 {FoodItemType::Pizza, FoodHeaderType::DEFAULT, {}, CurrencyType::HARD, 3}};
        engine::GameObject& main = engine::GameObject::CreateDormant("MainScreen");
        main.AddComponent<UI::Root::Screens::MainScreen>();
        engine::GameObject& shop = engine::GameObject::CreateDormant("ShopScreen");
        shop.AddComponent<UI::Root::Screens::ShopScreen>();
        // The installer needs its id and its templates before Install hands it to the container
        // below; Screens() later resolves the navigator by that same id.
        auto& stack = _navigators.AddComponent<Navigation::Stack::StackNavigatorInstaller>();
        stack.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
        stack.Settings().ScreensTemplates.emplace_back(&main);
        stack.Settings().ScreensTemplates.emplace_back(&shop);
        stack.Settings().ScreensTemplates.emplace_back(&_template->Root());
        _container
            .BindInterfacesAndSelfTo<Core::Services::Assets::AssetsService,
                                     Core::Services::Assets::IAssetsService>()
            .AsSingle();
        _container.BindInstance(config);
        _container.BindInterfacesAndSelfTo<FoodSystem::FoodItemRepository, FoodSystem::IFoodItemRepository>()
            .AsSingle();
        // The doubles are bound as instances the fixture also holds, so a test can set a balance
        // before a tap and read the outcome afterwards.
        _container.Bind<FoodSystem::IFoodAddingService>().FromInstance(stock);
        _container.Bind<FoodSystem::IFoodService>().FromInstance(food);
        _container.Bind<Core::Currency::ICurrencyService>().FromInstance(purse);
        _container.Bind<Core::Currency::ICurrencyExchanger>().FromInstance(exchanger);
        _container.Bind<OffersSystem::IShopService>().FromInstance(shopService);
        _container
            .BindInterfacesAndSelfTo<FoodSystem::PurchaseFoodItemService,
                                     FoodSystem::IPurchaseFoodItemService>()
            .AsSingle();
        _container.Install(stack);
        _container.Start();
        // The main screen lies at the bottom of the stack, so closing the food screen has a screen
        // to return to.
        Screens().Push<UI::Root::Screens::MainScreen>();
        Seconds(0.1f);
    }
    // Runs while the runtime, the assets and the doubles are still alive, since members are
    // destroyed only after this body.
    ~FoodScreenTest() override { _container.Dispose(); }

    Navigation::Stack::StackNavigator& Screens() {
        return *_container.Resolve<Navigation::Stack::StackNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _runtime.Frame(1.0f / 60.0f);
        }
    }
    // Converts to whole frames at 60 a second. The added half rounds to the nearest frame, so a
    // product just under a whole number does not lose one: 0.5 s gives 30.5, cut to 30.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Half a second is 30 frames, enough for the four cells of this catalogue to be finished.
    FoodScreen& Open() {
        FoodScreen& screen = Screens().Push<FoodScreen>();
        Seconds(0.5f);
        return screen;
    }
    static std::vector<HeaderFoodContent*> Sections(FoodScreen& screen) {
        std::vector<HeaderFoodContent*> sections;
        for (engine::Transform* child : screen.HeaderItemContent()->Children()) {
            sections.push_back(child->GetGameObject().GetComponent<HeaderFoodContent>());
        }
        return sections;
    }
    static std::vector<UIFoodItem*> Cells(HeaderFoodContent& section) {
        std::vector<UIFoodItem*> cells;
        for (engine::Transform* child : section.ItemsContent()->Children()) {
            cells.push_back(child->GetGameObject().GetComponent<UIFoodItem>());
        }
        return cells;
    }
    // The cell of the catalogue's `index`th food: its sections list it in catalogue order.
    UIFoodItem& Cell(FoodScreen& screen, int section, int cell) {
        // A missing section or cell makes at() throw, and a negative index turns into a huge one
        // that throws too, so a wrong build fails the test instead of reading past the end.
        return *Cells(*Sections(screen).at(static_cast<std::size_t>(section)))
                    .at(static_cast<std::size_t>(cell));
    }
    // Counts instances of the cell template rather than children of a screen, so the count still
    // works after the screen has gone.
    std::size_t LiveCells() { return _assets.InstanceCount(*_assets.LoadTemplate("PF_FoodItemIcon")); }
    std::size_t LiveSections() {
        return _assets.InstanceCount(*_assets.LoadTemplate("PF_FoodHeaderContent"));
    }

    engine::Runtime _runtime;
    engine::Assets _assets{CATGAME_SOURCE_CONTENT_DIR};
    // Loaded through _assets and therefore declared after it, as members are initialised in
    // declaration order.
    std::shared_ptr<engine::Template> _template = _assets.LoadTemplate("FoodScreen");
    engine::DiContainer _container;
    engine::GameObject& _navigators = engine::GameObject::Create("Navigators");
    std::shared_ptr<FoodSystem::FoodItemConfig> config = std::make_shared<FoodSystem::FoodItemConfig>();
    std::shared_ptr<Stock> stock = std::make_shared<Stock>();
    std::shared_ptr<JournalFood> food = std::make_shared<JournalFood>();
    std::shared_ptr<Purse> purse = std::make_shared<Purse>();
    std::shared_ptr<Exchanger> exchanger = std::make_shared<Exchanger>();
    std::shared_ptr<OffersSystem::ShopService> shopService = std::make_shared<OffersSystem::ShopService>();
    // Being a member, the capture is in place before the constructor body binds and starts
    // anything.
    engine::LogCapture _log;
};

// Looks twice at one opening: after 3 frames, when some cells must still be missing and the
// content hidden, and after another 30, when everything must be in place.
TEST_F(FoodScreenTest, SectionsFollowTheFirstAppearanceOfTheirTypeAndShowOnlyOnceAllAreBuilt) {
    FoodScreen& screen = Screens().Push<FoodScreen>();
    Frames(3);
    EXPECT_FALSE(screen.IsContentShown()) << "cells are still being made";
    EXPECT_LT(LiveCells(), 4u);
    Seconds(0.5f);
    ASSERT_TRUE(screen.IsContentShown());
    EXPECT_EQ(food->journal, std::vector<std::string>{"opened"});

    std::vector<HeaderFoodContent*> sections = Sections(screen);
    ASSERT_EQ(sections.size(), 2u);
    struct Expected {
        const char* price;
        bool soft;
    };
    // One row per section, cells in catalogue order. Cola is third in the catalogue but second
    // here, because Apple between them belongs to the other section.
    const std::vector<std::vector<Expected>> expected = {{{"5", false}, {"20", true}},
                                                         {{"10", true}, {"3", false}}};
    const char* headers[] = {"EXCLUSIVE", "DEFAULT"};
    for (std::size_t s = 0; s < sections.size(); ++s) {
        ASSERT_NE(sections[s], nullptr);
        EXPECT_EQ(sections[s]->HeaderText(), headers[s]);
        std::vector<UIFoodItem*> cells = Cells(*sections[s]);
        ASSERT_EQ(cells.size(), expected[s].size());
        for (std::size_t c = 0; c < cells.size(); ++c) {
            EXPECT_EQ(cells[c]->PriceText(), expected[s][c].price) << headers[s] << " cell " << c;
            EXPECT_EQ(cells[c]->IsSoftShown(), expected[s][c].soft);
            EXPECT_EQ(cells[c]->IsHardShown(), !expected[s][c].soft);
        }
        // The section is as high as its grid.
        const auto& items = static_cast<const engine::ui::RectTransform&>(*sections[s]->ItemsContent());
        const auto& rect = static_cast<const engine::ui::RectTransform&>(sections[s]->GetTransform());
        // Checked first because two heights of zero would satisfy the comparison below.
        EXPECT_GT(items.GetRect().height, 0.0f);
        EXPECT_FLOAT_EQ(rect.GetRect().height, items.GetRect().height);
    }
    // The list stacks them: the second section starts below the first.
    EXPECT_LT(sections[1]->GetTransform().LocalPosition().y, sections[0]->GetTransform().LocalPosition().y);
}

// All cases run on one fixture, so each sets its own balances, clears the records and ends back on
// the main screen.
TEST_F(FoodScreenTest, ATapBuysWithEnoughMoneyElseOpensTheExchangerForTheShortfallOrTheShop) {
    struct Case {
        const char* name;
        int section;
        int cell;
        int soft;
        int hard;
        int softAfter;
        int hardAfter;
        FoodItemType bought;
        std::vector<int> exchanged;
        bool shop;
    };
    // Apple costs 10 coins: with 10 it is bought and 0 remain, with 4 the exchanger is asked for 6
    // and the 4 stay. Steak costs 5 gems: with 4 nothing is taken, the exchanger is left alone and
    // the shop opens.
    const std::vector<Case> cases = {
        {"coins enough", 1, 0, 10, 0, 0, 0, FoodItemType::Apple, {}, false},
        {"coins short", 1, 0, 4, 0, 4, 0, FoodItemType::None, {6}, false},
        {"gems enough", 0, 0, 0, 5, 0, 0, FoodItemType::Steak, {}, false},
        {"gems short", 0, 0, 0, 4, 0, 4, FoodItemType::None, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        purse->soft = c.soft;
        purse->hard = c.hard;
        stock->stock.clear();
        exchanger->shown.clear();
        // Starts from the coin tab, so finding the gem tab selected afterwards can only be the
        // work of this tap.
        shopService->SelectTab(OffersSystem::FeatureType::SoftCurrency);
        FoodScreen& screen = Open();
        Cell(screen, c.section, c.cell).GetComponent<engine::ui::Button>()->Press();
        Seconds(0.5f);
        EXPECT_EQ(purse->soft, c.softAfter);
        EXPECT_EQ(purse->hard, c.hardAfter);
        if (c.bought == FoodItemType::None) {
            EXPECT_TRUE(stock->stock.empty());
        } else {
            // The size is checked before the lookup, because indexing the map would insert a
            // missing entry.
            EXPECT_EQ(stock->stock.size(), 1u);
            EXPECT_EQ(stock->stock[c.bought], 1);
        }
        EXPECT_EQ(exchanger->shown, c.exchanged);
        EXPECT_EQ(shopService->OpeningTab() == OffersSystem::FeatureType::HardCurrency, c.shop);
        EXPECT_EQ(dynamic_cast<UI::Root::Screens::ShopScreen*>(Screens().Current()) != nullptr, c.shop);
        EXPECT_EQ(Screens().Current() == &screen, !c.shop) << "a purchase keeps the screen open";
        // Pops as often as needed, since the shop may lie on top of the food screen, and stops
        // before the main screen itself would be popped.
        while (dynamic_cast<UI::Root::Screens::MainScreen*>(Screens().Current()) == nullptr) {
            Screens().Pop();
            Seconds(0.5f);
        }
    }
}

TEST_F(FoodScreenTest, ClosingPopsTheScreenTellsTheFoodServiceAndCancelsTheEatingOnce) {
    FoodScreen& screen = Open();
    // Confirms that all four cells exist, so the zero counts after closing prove something.
    ASSERT_EQ(LiveCells(), 4u);
    screen.GetTransform().Find("CloseButton")->GetGameObject().GetComponent<engine::ui::Button>()->Press();
    Seconds(0.5f);
    EXPECT_NE(dynamic_cast<UI::Root::Screens::MainScreen*>(Screens().Current()), nullptr);
    // The whole list is compared, so a second close message or a second cancel would fail, as
    // would a cancel ahead of the close.
    EXPECT_EQ(food->journal, (std::vector<std::string>{"opened", "closed", "cancel"}));
    EXPECT_EQ(LiveCells(), 0u) << "the screen's loader gives its cells back";
    EXPECT_EQ(LiveSections(), 0u);
}

TEST_F(FoodScreenTest, AScreenClosedDuringItsBuildMakesNothingMore) {
    // Each round closes the screen at a different point of the build. The assertion that the
    // content is still hidden makes sure the close really falls inside it.
    for (int framesBeforeClose : {1, 2, 3, 5}) {
        SCOPED_TRACE(framesBeforeClose);
        food->journal.clear();
        FoodScreen& screen = Screens().Push<FoodScreen>();
        Frames(framesBeforeClose);
        ASSERT_FALSE(screen.IsContentShown());
        Screens().Pop();
        // Twice as long as Open waits for a complete build, so a build that ran on after the close
        // would have left cells to count.
        Seconds(1.0f);
        EXPECT_EQ(LiveCells(), 0u);
        EXPECT_EQ(LiveSections(), 0u);
        EXPECT_EQ(food->journal, (std::vector<std::string>{"opened", "closed", "cancel"}));
    }
    // Covers all four rounds together: abandoning the build must not surface as an exception or an
    // error.
    EXPECT_EQ(_log.Count(engine::LogLevel::Exception), 0u);
    EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace game::Screens
