#pragma once

#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/rx/ReactiveCommand.h"
#include "game/Care/FoodSystem/FoodItemConfig.h"
#include "game/Data/CurrencyType.h"

namespace engine {
class Transform;
}

namespace game::FoodSystem {

// Count per bought kind, in the order the kinds were first bought; a kind at 0 is removed.
using PurchasedFoodStock = tsl::ordered_map<FoodItemType, int>;

class IFoodAddingService {
public:
    virtual ~IFoodAddingService() = default;
    virtual engine::Event<FoodItemType>& NewPurchasedFoodAdded() = 0;
    virtual const PurchasedFoodStock& PurchasedFood() const = 0;
    // One unit more; nothing (with a warning) for a kind that IsFull.
    virtual void AddNewPurchasedFood(FoodItemType type) = 0;
    // Whether the kind's count is the largest int, so that no unit can be added (nor bought).
    bool IsFull(FoodItemType type) const;
    // One unit less; true when that was the last. Throws std::invalid_argument for a kind not in stock.
    virtual bool RemoveAndTryDeletePurchaseFood(FoodItemType type) = 0;
};

class IFoodItemRepository {
public:
    virtual ~IFoodItemRepository() = default;
    virtual const std::vector<FoodItemData>& GetData() const = 0;
    // 0 and NONE, with an error in the log, for a kind without an entry.
    virtual int GetPriceFoodItem(FoodItemType type) const = 0;
    virtual Core::Currency::CurrencyType GetCurrencyType(FoodItemType type) const = 0;
};

class IFoodService {
public:
    virtual ~IFoodService() = default;
    // Raised when the last unit of a kind has been eaten (for a world food after every bite).
    virtual engine::Event<FoodItemType>& FoodRemoved() = 0;
    // Executed with true when the food screen opens, with false when it closes.
    virtual engine::ReactiveCommand<bool>& IsOpenedScreenCommand() = 0;
    virtual engine::Transform* EatFoodPoint() const = 0;
    virtual void SetEatFoodPoint(engine::Transform* point) = 0;
    // Starts a bite (or a drink): the food is taken when this returns, the need changes
    // `delayToDestroy` seconds later.
    virtual void EatFood(FoodItemType type, float delayToDestroy, bool isDrink) = 0;
    virtual int GetFoodItemCount(FoodItemType type) const = 0;
    // The world foods the player carries clean.
    virtual std::vector<FoodItemType> GetFindFoodsInWorld() const = 0;
    // Stops the bite started last.
    virtual void CancelEating() = 0;
};

class IPurchaseFoodItemService {
public:
    virtual ~IPurchaseFoodItemService() = default;
    virtual bool TryBuyFoodItem(FoodItemType type) = 0;
    virtual void ShowSoftCurrencyExchanger(FoodItemType type) = 0;
    virtual void ShowHardCurrencyOffer() = 0;
};

}  // namespace game::FoodSystem
