#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Runtime.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/Preferences.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Care/FoodSystem/FoodServices.h"
#include "game/Core/Services/Saving/SavingService.h"
#include "game/Core/Signals/AppStateChangeSignal.h"
#include "game/Hud/Screens/Testing_test.h"
#include "game/Utils/Testing/TempDir.h"

namespace game::FoodSystem {
namespace {

using Cat::CatAnimation;
using InteractableObjectsBase::StateType;

// Keeps the animations asked for in call order and ignores the other setters. Since SetBlockState
// does nothing, the block property stays false unless a test sets `blocked` itself.
class RecordingAnimations final : public Cat::ICatAnimationService {
public:
    const engine::IReadOnlyReactiveProperty<bool>& IsBlockSetAnimation() const override { return blocked; }
    void SetCatAnimator(engine::Animator&) override {}
    // Hands back a finished task, so a caller that awaits the animation is not held up by it and
    // the bite's timing depends on its own delay alone.
    engine::Task<> SetCatAnimation(CatAnimation animation, bool) override {
        played.push_back(animation);
        return engine::Task<>::Completed();
    }
    void SetCatBodyAnimation(Cat::BodyPartType) override {}
    void SetMoveSpeed(float) override {}
    void SetCartMoveSpeed(float) override {}
    void SetCartDirection(float) override {}
    void SetJumpDirection(float) override {}
    void SetJumpTrick(int) override {}
    void SetMoveDirection(bool) override {}
    void SetStopVariant(int) override {}
    void SetStopFromRun(bool) override {}
    void SetCatStretch(float, float) override {}
    void ResetTrigger(CatAnimation) override {}
    void SetBlockState(bool) override {}

    engine::ReactiveProperty<bool> blocked{false};
    std::vector<CatAnimation> played;
};

// A bag of lollipops: slot by slot a state and an amount.
class LollipopBag final : public Inventory::IInventoryService, public Inventory::IInventoryRepository {
public:
    // Overwrites the slot with a fresh item, so two slots never share one. The slot must already
    // exist in the model, because nothing is grown here, and OnModelChanged is not raised: code
    // under test sees the new content only when it next reads the model.
    void Put(int slot, StateType state, int amount) {
        auto& data = model.Collectables[static_cast<std::size_t>(slot)];
        data.Item = std::make_shared<Inventory::InventoryItem>();
        data.Item->Name = "Lollipop";
        data.Item->Type = InteractableObjectsBase::InteractableObjectType::Statable;
        data.Item->State = state;
        data.Amount = amount;
    }
    IInventoryRepository& Repository() override { return *this; }
    Inventory::InventoryModel& GetInventoryModel() override { return model; }
    engine::Event<const Inventory::InventoryModel&>& OnModelChanged() override { return changed; }
    // Gives the lowest matching slot, or -1. The amount is tested before the item is touched,
    // because a slot emptied by GetItem has no item to dereference. With `useState` false the
    // state is ignored, so a dirty lollipop in slot 1 would hide a clean one in slot 3.
    int FindIndexOfItem(const std::string& name, bool useState, StateType state) const override {
        for (std::size_t i = 0; i < model.Collectables.size(); ++i) {
            const auto& data = model.Collectables[i];
            if (data.Amount > 0 && data.Item->Name == name && (!useState || data.Item->State == state)) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    using IInventoryRepository::GetItem;
    // Takes from the first slot that matches both name and state, and gives empty data when there
    // is none. The using declaration above keeps the base's other GetItem overloads visible, which
    // this override would otherwise hide.
    Inventory::InventoryItemData GetItem(const std::string& name, StateType state, int count) override {
        const int index = FindIndexOfItem(name, true, state);
        if (index < 0) {
            return {};
        }
        auto& data = model.Collectables[static_cast<std::size_t>(index)];
        // The item is copied out before the slot can be cleared below, so the caller's data stays
        // valid after the last unit has gone.
        Inventory::InventoryItemData taken{data.Item, count, {}};
        if ((data.Amount -= count) <= 0) {
            data = {};
        }
        return taken;
    }
    engine::Event<InteractableObjectsBase::ObjectType>& SelectWeapon() override { return selectNone; }
    engine::Event<>& DeselectWeapon() override { return none; }
    void ExecuteDeselectWeapon() override {}
    void GetItemFromInventory(int) override {}
    void DeleteItemFromInventory(int) override {}
    void CreateCoal() override {}
    void HandleItemReleased(const Inventory::ViewStatus&, bool) override {}

    Inventory::InventoryModel model;
    engine::Event<const Inventory::InventoryModel&> changed;
    engine::Event<> none;
    engine::Event<InteractableObjectsBase::ObjectType> selectNone;
};

// The runtime is declared first and so destroyed last, after the services that run on it. The bag,
// needs and animations have initialisers and therefore exist before the constructor's body calls
// Start.
class FoodTest : public ::testing::Test {
protected:
    FoodTest() { Start(); }

    // Builds the services from the bottom up: preferences, saving, stock, food. Bootstrap is
    // started without being awaited and no frame runs before the stock initialises, so the tests
    // rely on saved data being readable by then.
    void Start() {
        prefs = std::make_shared<engine::Preferences>(dir.Path());
        auto bus = std::make_shared<engine::SignalBus>();
        bus->DeclareSignal<Core::Signals::AppStateChangeSignal>();
        saving = engine::MakeWith<Core::Services::Saving::SavingService>(bus, prefs);
        saving->Bootstrap().Forget();
        stock = engine::MakeWith<FoodAddingService>(
            std::static_pointer_cast<Core::Services::Saving::ISavingService>(saving));
        stock->Initialize();
        food = engine::MakeWith<FoodService>(stock, bag, needs, animations);
    }
    // Imitates closing and reopening the game. Saving must come first, since the new services know
    // only what reached the directory; then users are dropped before what they use. Handlers added
    // to the old stock or food service are lost and must be added again, while the bag, needs,
    // animations and log carry over.
    void Restart() {
        saving->Save();
        food.reset();
        stock.reset();
        saving.reset();
        Start();
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 0.4 s gives 24 frames and 0.2 s gives 12.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
            runtime.Frame(1.0f / 60);
        }
    }
    float Satiety() { return needs->GetPropertyByType(Properties::PropertyType::Satiety)->Level().Value(); }

    engine::Runtime runtime;
    engine::LogCapture log;
    Utils::Testing::TempDir dir;
    std::shared_ptr<engine::Preferences> prefs;
    std::shared_ptr<Core::Services::Saving::SavingService> saving;
    std::shared_ptr<FoodAddingService> stock;
    std::shared_ptr<LollipopBag> bag = std::make_shared<LollipopBag>();
    std::shared_ptr<Screens::Testing::FakeProperties> needs =
        std::make_shared<Screens::Testing::FakeProperties>();
    std::shared_ptr<RecordingAnimations> animations = std::make_shared<RecordingAnimations>();
    std::shared_ptr<FoodService> food;
    std::vector<FoodItemType> removed;
};

TEST_F(FoodTest, TheStockKeepsItsKeyOrderThroughASave) {
    std::vector<FoodItemType> added;
    // Raised per unit and not per kind: the two apples count separately, which makes four.
    stock->NewPurchasedFoodAdded().Add([&](FoodItemType type) { added.push_back(type); });
    for (FoodItemType type :
         {FoodItemType::Pizza, FoodItemType::Apple, FoodItemType::Apple, FoodItemType::Wok}) {
        stock->AddNewPurchasedFood(type);
    }
    EXPECT_EQ(added.size(), 4u);
    EXPECT_TRUE(stock->RemoveAndTryDeletePurchaseFood(FoodItemType::Wok));
    Restart();
    // Copied into a vector so that the comparison covers the order as well as the counts. Pizza
    // was bought first and stays first, and Wok, whose only unit was removed, is absent after the
    // reload.
    std::vector<std::pair<FoodItemType, int>> saved(stock->PurchasedFood().begin(),
                                                    stock->PurchasedFood().end());
    EXPECT_EQ(saved, (std::vector<std::pair<FoodItemType, int>>{{FoodItemType::Pizza, 1},
                                                                {FoodItemType::Apple, 2}}));
    EXPECT_THROW(stock->RemoveAndTryDeletePurchaseFood(FoodItemType::Wok), std::invalid_argument);
}

// A bite: the unit goes at once, FoodRemoved and +0.1 satiety after the delay, then PUKE from 0.98.
TEST_F(FoodTest, ABitesTimeline) {
    struct Case {
        const char* name;
        int units;
        float satiety;
        bool removed;
        CatAnimation after;
    };
    // The cases sit around the 0.98 limit: 0.9 + 0.1 reaches 1.0 and 0.88 + 0.1 lands on the limit
    // itself, both giving PUKE, while 0.85 + 0.1 = 0.95 gives IDLE. The middle case also leaves
    // two units, so FoodRemoved must stay silent.
    const Case cases[] = {
        {"the last unit at 0.9", 1, 0.9f, true, CatAnimation::PUKE},
        {"one of three at 0.85", 3, 0.85f, false, CatAnimation::IDLE},
        {"the last unit at 0.88", 1, 0.88f, true, CatAnimation::PUKE},
    };
    food->FoodRemoved().Add([&](FoodItemType type) { removed.push_back(type); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removed.clear();
        animations->played.clear();
        for (int i = 0; i < c.units; ++i) {
            stock->AddNewPurchasedFood(FoodItemType::Burger);
        }
        needs->Set(Properties::PropertyType::Satiety, c.satiety);
        food->EatFood(FoodItemType::Burger, 0.5f, false);
        EXPECT_EQ(food->GetFoodItemCount(FoodItemType::Burger), c.units - 1) << "taken at once";
        EXPECT_EQ(animations->played, std::vector<CatAnimation>{CatAnimation::EAT});
        // Two steps straddle the 0.5 s delay: after 24 frames nothing has happened yet, and 12
        // more bring the total to 0.6 s.
        Seconds(0.4f);
        EXPECT_TRUE(removed.empty());
        EXPECT_FLOAT_EQ(Satiety(), c.satiety);
        Seconds(0.2f);
        EXPECT_EQ(removed.size(), c.removed ? 1u : 0u);
        EXPECT_NEAR(Satiety(), std::min(1.0f, c.satiety + 0.1f), 1e-5);
        EXPECT_EQ(animations->played.back(), c.after);
        // Clears what the bite left, so the next case starts with no burgers. Counting starts at 1
        // because the bite took one: three units need two removals.
        for (int i = 1; i < c.units; ++i) {
            stock->RemoveAndTryDeletePurchaseFood(FoodItemType::Burger);
        }
    }
}

TEST_F(FoodTest, ACancelledLastBiteRaisesFoodRemovedButGivesNoSatiety) {
    food->FoodRemoved().Add([&](FoodItemType type) { removed.push_back(type); });
    stock->AddNewPurchasedFood(FoodItemType::Cola);
    needs->Set(Properties::PropertyType::Satiety, 0.5f);
    food->EatFood(FoodItemType::Cola, 3.1f, true);
    EXPECT_EQ(animations->played.front(), CatAnimation::DRINK);
    Seconds(0.2f);
    food->CancelEating();
    EXPECT_EQ(removed, std::vector<FoodItemType>{FoodItemType::Cola}) << "the table drops the used-up kind";
    EXPECT_EQ(animations->played.back(), CatAnimation::FORCE_IDLE);
    // Runs to about 4.2 s after the start, well past the 3.1 s delay, to show that the cancelled
    // bite does not deliver its satiety late.
    Seconds(4);
    EXPECT_FLOAT_EQ(Satiety(), 0.5f);
    EXPECT_EQ(food->GetFoodItemCount(FoodItemType::Cola), 0) << "the unit stays spent";
    // No bite is running any more; the call must simply return without throwing.
    food->CancelEating();
}

TEST_F(FoodTest, TheCleanLollipopIsOfferedCountedAndEatenADirtyOneInAnEarlierSlotIsLeftAlone) {
    // The dirty pair goes into the lower slot on purpose: a search by name alone would stop there,
    // so the checks below pass only if the state is part of the search.
    bag->Put(1, StateType::Dirty, 2);
    EXPECT_TRUE(food->GetFindFoodsInWorld().empty());
    EXPECT_EQ(food->GetFoodItemCount(FoodItemType::Lollipop), 0);
    bag->Put(3, StateType::Blank, 1);
    EXPECT_EQ(food->GetFindFoodsInWorld(), std::vector<FoodItemType>{FoodItemType::Lollipop});
    EXPECT_EQ(food->GetFoodItemCount(FoodItemType::Lollipop), 1);
    food->FoodRemoved().Add([&](FoodItemType type) { removed.push_back(type); });
    food->EatFood(FoodItemType::Lollipop, 0.5f, false);
    EXPECT_EQ(bag->model.Collectables[1].Amount, 2) << "the dirty one stays";
    EXPECT_EQ(bag->model.Collectables[3].Amount, 0);
    Seconds(0.6f);
    EXPECT_EQ(removed, std::vector<FoodItemType>{FoodItemType::Lollipop});
}

// Holds a single soft balance. Only TrySubtractCurrency looks at the currency type, refusing
// anything but SOFT; the other methods apply to the soft balance whatever type they are given.
// CurrencyChanged is never raised.
class Purse final : public Core::Currency::ICurrencyService {
public:
    engine::Event<Core::Currency::CurrencyType, int>& CurrencyChanged() override { return changed; }
    int GetCurrencyAmount(Core::Currency::CurrencyType) const override { return soft; }
    void SetCurrency(Core::Currency::CurrencyType, int value) override { soft = value; }
    void AddCurrency(Core::Currency::CurrencyType, int value) override { soft += value; }
    bool TrySubtractCurrency(Core::Currency::CurrencyType type, int value) override {
        if (type != Core::Currency::CurrencyType::SOFT || value > soft) {
            return false;
        }
        soft -= value;
        return true;
    }
    // The shortfall, never negative: with 5 held, a price of 10 gives 5; with 25 held it gives 0.
    int GetRequiredSoftValue(int price) const override { return std::max(0, price - soft); }
    engine::Event<Core::Currency::CurrencyType, int> changed;
    int soft = 25;
};

class Exchanger final : public Core::Currency::ICurrencyExchanger {
public:
    void ShowCurrencyExchanger(int required) override { shown.push_back(required); }
    std::vector<int> shown;
};

TEST_F(FoodTest, BuyingTakesThePriceOrChangesNothing) {
    auto config = std::make_shared<FoodItemConfig>();
    // Apple is listed twice to show that the first entry counts: it sells for 10 soft, and the
    // later price of 99 hard is not used.
    config->FoodItemsData = {
        {FoodItemType::Apple, FoodHeaderType::DEFAULT, {}, Core::Currency::CurrencyType::SOFT, 10},
        {FoodItemType::Steak, FoodHeaderType::EXCLUSIVE, {}, Core::Currency::CurrencyType::HARD, 5},
        {FoodItemType::Apple, FoodHeaderType::DEFAULT, {}, Core::Currency::CurrencyType::HARD, 99}};
    auto purse = std::make_shared<Purse>();
    auto exchanger = std::make_shared<Exchanger>();
    auto shop = std::make_shared<OffersSystem::ShopService>();
    auto buying = engine::MakeWith<PurchaseFoodItemService>(engine::MakeWith<FoodItemRepository>(config),
                                                            stock, purse, exchanger, shop, nullptr);
    // The purse goes 25, 15, 5, and the third attempt fails with both the balance and the two
    // apples unchanged.
    EXPECT_TRUE(buying->TryBuyFoodItem(FoodItemType::Apple));
    EXPECT_TRUE(buying->TryBuyFoodItem(FoodItemType::Apple));
    EXPECT_FALSE(buying->TryBuyFoodItem(FoodItemType::Apple)) << "5 left of a price of 10";
    EXPECT_EQ(purse->soft, 5);
    EXPECT_EQ(food->GetFoodItemCount(FoodItemType::Apple), 2);
    EXPECT_FALSE(buying->TryBuyFoodItem(FoodItemType::Steak)) << "no hard currency";
    EXPECT_FALSE(buying->TryBuyFoodItem(FoodItemType::Pizza)) << "not in the catalogue";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Food item does not match the config"));
    EXPECT_EQ(food->GetFoodItemCount(FoodItemType::Pizza), 0);
    buying->ShowSoftCurrencyExchanger(FoodItemType::Apple);
    EXPECT_EQ(exchanger->shown, std::vector<int>{5});
    buying->ShowHardCurrencyOffer();
    EXPECT_EQ(shop->OpeningTab(), OffersSystem::FeatureType::HardCurrency);
}

// Saved counts beyond what the game writes: a kind at 0 or below is reported and removed (its text kept
// aside), the other kinds stay; a kind at the largest int takes no more units, neither granted nor bought.
TEST_F(FoodTest, SavedCountsBeyondTheGamesLimitsAreReportedAndNeverOverflow) {
    // Writes the counts straight into the saved package, since the stock's own methods cannot
    // produce zero or negative ones. Restart then saves them and makes a new stock read them back.
    saving->GetPackage<PurchasedFoodStock>(FoodAddingService::SAVING_FOOD_KEY, {})
        ->SetItem(PurchasedFoodStock{{FoodItemType::Pizza, INT_MAX},
                                     {FoodItemType::Apple, -5},
                                     {FoodItemType::Wok, 0},
                                     {FoodItemType::Steak, INT_MIN},
                                     {FoodItemType::Salad, 3}});
    Restart();
    std::vector<std::pair<FoodItemType, int>> kept(stock->PurchasedFood().begin(),
                                                   stock->PurchasedFood().end());
    EXPECT_EQ(kept, (std::vector<std::pair<FoodItemType, int>>{{FoodItemType::Pizza, INT_MAX},
                                                               {FoodItemType::Salad, 3}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "package \"savingFood\" holds the counts -5 Apple, 0 Wok, -2147483648 Steak; "
                             "those kinds are removed; its text is kept as \"savedKeys.broken/savingFood\""));

    int added = 0;
    // Added after Restart because the handler has to sit on the new stock. It must stay at 0: a
    // refused unit is not announced.
    stock->NewPurchasedFoodAdded().Add([&added](FoodItemType) { ++added; });
    stock->AddNewPurchasedFood(FoodItemType::Pizza);
    EXPECT_EQ(food->GetFoodItemCount(FoodItemType::Pizza), INT_MAX);
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(log.Contains("the stock of Pizza is at its largest count"));

    auto config = std::make_shared<FoodItemConfig>();
    config->FoodItemsData = {
        {FoodItemType::Pizza, FoodHeaderType::DEFAULT, {}, Core::Currency::CurrencyType::SOFT, 10}};
    auto purse = std::make_shared<Purse>();
    auto buying = engine::MakeWith<PurchaseFoodItemService>(
        engine::MakeWith<FoodItemRepository>(config), stock, purse, std::make_shared<Exchanger>(),
        std::make_shared<OffersSystem::ShopService>(), nullptr);
    EXPECT_FALSE(buying->TryBuyFoodItem(FoodItemType::Pizza));
    EXPECT_EQ(purse->soft, 25) << "nothing is paid for a unit that cannot be counted";

    // Frees one place, leaving INT_MAX - 1; false because units remain. The purchase refused above
    // now succeeds and brings the count back to exactly INT_MAX, so the limit itself can be
    // reached.
    EXPECT_FALSE(stock->RemoveAndTryDeletePurchaseFood(FoodItemType::Pizza));
    EXPECT_TRUE(buying->TryBuyFoodItem(FoodItemType::Pizza));
    EXPECT_EQ(food->GetFoodItemCount(FoodItemType::Pizza), INT_MAX);
}

}  // namespace
}  // namespace game::FoodSystem
