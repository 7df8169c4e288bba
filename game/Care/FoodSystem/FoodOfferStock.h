/*
 * Declares the bridge from offers to the purchased food: a granted item ends in the same adding
 * service that a purchase uses. A grant therefore raises the same added event, and is dropped with
 * a warning when that kind's count is at its largest.
 */
#pragma once

#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Care/FoodSystem/IFoodServices.h"
#include "game/Monetisation/OffersSystem/Features/EnumOfferItemStock.h"
#include "game/Monetisation/OffersSystem/Features/IOfferItemsGranter.h"

namespace game::FoodSystem {

// The purchased food as the project's offers grant into it, registered while the scene runs.
class FoodOfferStock final
    : public OffersSystem::Features::EnumOfferItemStock<FoodItemType>,
      public engine::IInitializable,
      public engine::IDisposable,
      public engine::Uses<IFoodAddingService, engine::Optional<OffersSystem::Features::IOfferItemsGranter>> {
    ENGINE_TYPE_NAME(FoodOfferStock)

public:
    void Initialize() override;
    void Dispose() override;

protected:
    void GrantItem(FoodItemType item) override { Get<IFoodAddingService>()->AddNewPurchasedFood(item); }
};

}  // namespace game::FoodSystem
