/*
 * Declares the services behind food: stock, catalogue, eating and buying. They reach each other
 * through injected interfaces, with the purchased stock as the state they share. Buying adds to
 * it, eating takes from it, and an event on each side lets a listener follow which kinds exist.
 * Collaborators marked Optional may be absent, and the code that uses them then skips that step.
 */
#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Care/FoodSystem/IFoodServices.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Core/Currency/ICurrencyExchanger.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Data/ICurrencyService.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/World/Inventory/IInventoryService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
// A declaration is enough here, as this header only passes and stores pointers to it.
class Transform;
}

namespace game::FoodSystem {

// The saved stock of bought food ("savingFood").
class FoodAddingService final : public IFoodAddingService,
                                public engine::IInitializable,
                                public engine::Uses<Core::Services::Saving::ISavingService> {
    ENGINE_TYPE_NAME(FoodAddingService)

public:
    static inline const Core::Services::Saving::SaveKey<PurchasedFoodStock> SAVING_FOOD_KEY{"savingFood"};

    void Initialize() override;
    // Raised for every unit added, not only for a new kind, so a listener must cope with a kind it
    // already knows.
    engine::Event<FoodItemType>& NewPurchasedFoodAdded() override { return _added; }
    const PurchasedFoodStock& PurchasedFood() const override;
    void AddNewPurchasedFood(FoodItemType type) override;
    bool RemoveAndTryDeletePurchaseFood(FoodItemType type) override;

private:
    // The writable side of PurchasedFood; both choose the same store.
    PurchasedFoodStock& Stock();

    // Null until Initialize has fetched it. Changes go straight into the item it holds.
    std::shared_ptr<Core::Services::Saving::ISaveContainer<PurchasedFoodStock>> _package;
    // Stands in for the saved stock while there is no package, so reads and additions work without
    // a null check by the caller.
    PurchasedFoodStock _unsaved;
    engine::Event<FoodItemType> _added;
};

// Reads the injected config on each call and keeps no copy, so a returned pointer or reference is
// valid only as long as the config's vector is unchanged.
class FoodItemRepository final : public IFoodItemRepository, public engine::Uses<FoodItemConfig> {
    ENGINE_TYPE_NAME(FoodItemRepository)

public:
    const std::vector<FoodItemData>& GetData() const override { return Get<FoodItemConfig>()->FoodItemsData; }
    int GetPriceFoodItem(FoodItemType type) const override;
    Core::Currency::CurrencyType GetCurrencyType(FoodItemType type) const override;

private:
    const FoodItemData* Find(FoodItemType type) const;
};

// Eating: one bite's timeline, the count of a kind, the clean world foods the player carries.
class FoodService final : public IFoodService,
                          public engine::IDisposable,
                          public engine::Uses<IFoodAddingService, Inventory::IInventoryService,
                                              Properties::IPropertiesService, Cat::ICatAnimationService> {
    ENGINE_TYPE_NAME(FoodService)

public:
    // What one finished bite passes to the satiety property, whatever the kind.
    static constexpr float SATIETY_DIFF = 0.1f;
    // Compared with the level after the bite; reaching it exactly already counts.
    static constexpr float PUKE_LEVEL = 0.98f;

    engine::Event<FoodItemType>& FoodRemoved() override { return _foodRemoved; }
    engine::ReactiveCommand<bool>& IsOpenedScreenCommand() override { return _isOpenedScreen; }
    engine::Transform* EatFoodPoint() const override { return _eatFoodPoint.Get(); }
    void SetEatFoodPoint(engine::Transform* point) override { _eatFoodPoint = point; }
    void EatFood(FoodItemType type, float delayToDestroy, bool isDrink) override;
    int GetFoodItemCount(FoodItemType type) const override;
    std::vector<FoodItemType> GetFindFoodsInWorld() const override;
    void CancelEating() override;
    // Late dispose: the running bite stops.
    void Dispose() override { CancelEating(); }

    // Decides which store a kind belongs to: the inventory for a world food, the purchased stock
    // for the rest. Eating and counting must both ask it, or they would look at different units.
    bool IsWorldFood(FoodItemType type) const;

private:
    engine::Task<> Eat(FoodItemType type, float delayToDestroy, bool isDrink,
                       engine::CancellationToken token);
    void SetAnimation(Cat::CatAnimation animation) const;

    std::vector<FoodItemType> _worldFoods{FoodItemType::Lollipop};
    // The latest bite's source. It stays set after that bite has ended, until the next bite or a
    // cancel.
    std::unique_ptr<engine::CancellationTokenSource> _cts;
    // FoodTable sets this in Start and does not clear it when destroyed, so it is a reference that
    // can outlast its target.
    engine::Ref<engine::Transform> _eatFoodPoint;
    engine::ReactiveCommand<bool> _isOpenedScreen;
    // Raised when a bite uses up a kind, after the bite's delay or on its cancel, and not for each
    // unit eaten.
    engine::Event<FoodItemType> _foodRemoved;
};

// Buying one food for its price, and what the screen opens when the money is short.
class PurchaseFoodItemService final
    : public IPurchaseFoodItemService,
      public engine::Uses<
          IFoodItemRepository, IFoodAddingService, Core::Currency::ICurrencyService,
          engine::Optional<Core::Currency::ICurrencyExchanger>, engine::Optional<OffersSystem::IShopService>,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "GameHorizontalStackNavigator">>> {
    ENGINE_TYPE_NAME(PurchaseFoodItemService)

public:
    // Gives false with no money taken when the kind is unknown, its stock is full or the money is
    // short.
    bool TryBuyFoodItem(FoodItemType type) override;
    void ShowSoftCurrencyExchanger(FoodItemType type) override;
    void ShowHardCurrencyOffer() override;
};

}  // namespace game::FoodSystem
