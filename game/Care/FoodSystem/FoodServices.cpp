/*
 * Implements the food rules: the saved stock, the catalogue lookup, eating and buying. A purchase
 * reads price and currency from the repository, takes the money and then adds to the stock, whose
 * event tells listeners such as the table. A bite takes its unit first, waits, and then raises
 * satiety; the removed event follows when the kind is used up. World foods are counted and taken
 * in the inventory, the other kinds in the purchased stock.
 */
#include "game/Care/FoodSystem/FoodServices.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/async/Wait.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/json/FieldVisitor.h"
#include "game/Care/Properties/IProperty.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"

namespace game::FoodSystem {

using InteractableObjectsBase::StateType;

void FoodItemData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(foodItemType));
    v(ENGINE_FIELD(foodHeaderType));
    v(ENGINE_FIELD(sprite));
    v(ENGINE_FIELD(currencyType));
    v(ENGINE_FIELD(price));
}

void FoodItemConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(FoodItemsData));
}

// Until this has run the service works on the unsaved stock, so it must come before anything that
// relies on saved counts.
void FoodAddingService::Initialize() {
    auto& saving = *Get<Core::Services::Saving::ISavingService>();
    _package = saving.GetPackage<PurchasedFoodStock>(SAVING_FOOD_KEY, {});
    // The game removes a kind whose count falls to 0: one saved at 0 or below is damage, and no stock.
    PurchasedFoodStock& stock = _package->Item();
    std::string problems;
    for (auto it = stock.begin(); it != stock.end();) {
        if (it->second >= 1) {
            ++it;
            continue;
        }
        // Builds a list for the report such as "0 Apple, -2 Lollipop", with no comma before the
        // first entry.
        problems += engine::Format("{0}{1} {2}", problems.empty() ? "" : ", ", it->second,
                                   engine::EnumToString(it->first));
        // erase returns the next entry, so the iterator is not advanced a second time.
        it = stock.erase(it);
    }
    if (!problems.empty()) {
        saving.ReportDamaged(SAVING_FOOD_KEY, "holds the counts " + problems + "; those kinds are removed");
    }
}

PurchasedFoodStock& FoodAddingService::Stock() {
    return _package ? _package->Item() : _unsaved;
}

const PurchasedFoodStock& FoodAddingService::PurchasedFood() const {
    return _package ? _package->Item() : _unsaved;
}

// Reads the stock through the virtual PurchasedFood, so it holds for each implementation of the
// interface. One more unit on the largest int would overflow.
bool IFoodAddingService::IsFull(FoodItemType type) const {
    const PurchasedFoodStock& stock = PurchasedFood();
    const auto found = stock.find(type);
    return found != stock.end() && found->second == std::numeric_limits<int>::max();
}

void FoodAddingService::AddNewPurchasedFood(FoodItemType type) {
    if (IsFull(type)) {
        engine::Log::Warning("FoodAddingService: the stock of {0} is at its largest count; nothing is added",
                             engine::EnumToString(type));
        return;
    }
    // A kind not yet in the stock starts from 0 and becomes 1. The event follows the change, so
    // listeners already read the new count.
    ++Stock()[type];
    _added.Raise(type);
}

// Takes one unit and tells whether the kind is gone: a count of 2 becomes 1 and gives false, a
// count of 1 erases the entry and gives true. Entries thus stay at 1 or more, as Initialize
// requires. A kind without an entry throws.
bool FoodAddingService::RemoveAndTryDeletePurchaseFood(FoodItemType type) {
    PurchasedFoodStock& stock = Stock();
    auto found = stock.find(type);
    if (found == stock.end()) {
        throw std::invalid_argument("No purchased food " + engine::EnumToString(type));
    }
    if (found.value() - 1 > 0) {
        --found.value();
        return false;
    }
    stock.erase(found);
    return true;
}

// A linear search in which the first match wins. A missing kind is logged and gives null, which
// the two getters below turn into 0 and NONE.
const FoodItemData* FoodItemRepository::Find(FoodItemType type) const {
    for (const FoodItemData& data : GetData()) {
        if (data.foodItemType == type) {
            return &data;
        }
    }
    engine::Log::Error("Food item does not match the config");
    return nullptr;
}

// A price of 0 can also mean an unknown kind; the currency NONE tells the two apart.
int FoodItemRepository::GetPriceFoodItem(FoodItemType type) const {
    const FoodItemData* data = Find(type);
    return data ? data->price : 0;
}

Core::Currency::CurrencyType FoodItemRepository::GetCurrencyType(FoodItemType type) const {
    const FoodItemData* data = Find(type);
    return data ? data->currencyType : Core::Currency::CurrencyType::NONE;
}

bool FoodService::IsWorldFood(FoodItemType type) const {
    return std::find(_worldFoods.begin(), _worldFoods.end(), type) != _worldFoods.end();
}

void FoodService::SetAnimation(Cat::CatAnimation animation) const {
    Get<Cat::ICatAnimationService>()->SetCatAnimation(animation).Forget();
}

// Returns at once while the bite runs on. The new source replaces the old one, so CancelEating
// reaches only the latest bite.
void FoodService::EatFood(FoodItemType type, float delayToDestroy, bool isDrink) {
    // An earlier bite keeps its own token and runs on.
    _cts = std::make_unique<engine::CancellationTokenSource>();
    Eat(type, delayToDestroy, isDrink, _cts->Token()).Forget();
}

engine::Task<> FoodService::Eat(FoodItemType type, float delayToDestroy, bool isDrink,
                                engine::CancellationToken token) {
    // The animation and the loss of the unit happen before the wait, so a count read during the
    // bite is already lower.
    SetAnimation(isDrink ? Cat::CatAnimation::DRINK : Cat::CatAnimation::EAT);
    bool usedUp = false;
    if (IsWorldFood(type)) {
        // The table offers only clean world foods: the clean one is eaten.
        Get<Inventory::IInventoryService>()->Repository().GetItem(engine::EnumToString(type),
                                                                  StateType::Blank, 1);
        usedUp = true;
    } else {
        usedUp = Get<IFoodAddingService>()->RemoveAndTryDeletePurchaseFood(type);
    }
    // NoThrow turns a cancel into a status, so the code below can still restore the pose and
    // report the removal.
    const engine::WaitStatus status = co_await engine::Delay(delayToDestroy, token).NoThrow();
    if (status == engine::WaitStatus::Canceled) {
        // A cancelled bite changes no satiety.
        SetAnimation(Cat::CatAnimation::FORCE_IDLE);
        // The unit stays spent; the table must still learn that the kind is gone.
        if (usedUp) {
            _foodRemoved.Raise(type);
        }
        co_return;
    }
    if (usedUp) {
        _foodRemoved.Raise(type);
    }
    const std::shared_ptr<Properties::IProperty> satiety =
        Get<Properties::IPropertiesService>()->GetPropertyByType(Properties::PropertyType::Satiety);
    satiety->UpdateLevelValue(SATIETY_DIFF);
    engine::Log::Info("FoodService: {0} eaten, satiety {1}", engine::EnumToString(type),
                      satiety->Level().Value());
    // Judged on the level after this bite: 0.95 gives IDLE, 0.99 gives PUKE.
    SetAnimation(satiety->Level().Value() >= PUKE_LEVEL ? Cat::CatAnimation::PUKE : Cat::CatAnimation::IDLE);
}

int FoodService::GetFoodItemCount(FoodItemType type) const {
    if (IsWorldFood(type)) {
        Inventory::IInventoryRepository& repository = Get<Inventory::IInventoryService>()->Repository();
        const int index = repository.FindIndexOfItem(engine::EnumToString(type), true, StateType::Blank);
        // A negative index means that the inventory holds no such item.
        return index < 0
                   ? 0
                   : repository.GetInventoryModel().Collectables[static_cast<std::size_t>(index)].Amount;
    }
    const PurchasedFoodStock& stock = Get<IFoodAddingService>()->PurchasedFood();
    const auto found = stock.find(type);
    return found == stock.end() ? 0 : found->second;
}

// Keeps the order of _worldFoods and lists a kind once, however many units are carried.
std::vector<FoodItemType> FoodService::GetFindFoodsInWorld() const {
    std::vector<FoodItemType> foods;
    Inventory::IInventoryRepository& repository = Get<Inventory::IInventoryService>()->Repository();
    for (FoodItemType type : _worldFoods) {
        if (repository.FindIndexOfItem(engine::EnumToString(type), true, StateType::Blank) >= 0) {
            foods.push_back(type);
        }
    }
    return foods;
}

// Dropping the source makes a second call do nothing, so Dispose may follow an earlier cancel.
void FoodService::CancelEating() {
    if (!_cts) {
        return;
    }
    _cts->Cancel();
    _cts->Dispose();
    _cts.reset();
}

bool PurchaseFoodItemService::TryBuyFoodItem(FoodItemType type) {
    const auto& repository = *Get<IFoodItemRepository>();
    const int price = repository.GetPriceFoodItem(type);
    const Core::Currency::CurrencyType currency = repository.GetCurrencyType(type);
    // Both refusals come before the money is touched: an unknown kind would cost 0, and a full
    // stock would take the payment and add nothing.
    if (currency == Core::Currency::CurrencyType::NONE || Get<IFoodAddingService>()->IsFull(type)) {
        return false;
    }
    if (!Get<Core::Currency::ICurrencyService>()->TrySubtractCurrency(currency, price)) {
        return false;
    }
    Get<IFoodAddingService>()->AddNewPurchasedFood(type);
    return true;
}

// Passes on the amount the currency service reports as required for this price. Without a bound
// exchanger nothing happens.
void PurchaseFoodItemService::ShowSoftCurrencyExchanger(FoodItemType type) {
    const int missing = Get<Core::Currency::ICurrencyService>()->GetRequiredSoftValue(
        Get<IFoodItemRepository>()->GetPriceFoodItem(type));
    if (const auto& exchanger = Get<engine::Optional<Core::Currency::ICurrencyExchanger>>()) {
        exchanger->ShowCurrencyExchanger(missing);
    }
}

void PurchaseFoodItemService::ShowHardCurrencyOffer() {
    // The tab is chosen before the screen is pushed. Shop and navigator are optional
    // independently, so either step can happen without the other.
    if (const auto& shop = Get<engine::Optional<OffersSystem::IShopService>>()) {
        shop->SelectTab(OffersSystem::FeatureType::HardCurrency);
    }
    if (const auto& navigator = Get<engine::Optional<
            engine::Id<Navigation::Stack::StackNavigator, "GameHorizontalStackNavigator">>>()) {
        navigator->Push<UI::Root::Screens::ShopScreen>();
    }
}

}  // namespace game::FoodSystem
