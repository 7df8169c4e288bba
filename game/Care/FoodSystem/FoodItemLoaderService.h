/*
 * Declares the loader that holds one object per food kind together with the container it came
 * from. Both maps share the kind as key, and an entry may outlive its object, so liveness is asked
 * of GetFoodItem and not of the map's size.
 */
#pragma once

#include <memory>

#include <tsl/ordered_map.h>

#include "engine/assets/AssetReference.h"
#include "engine/assets/Template.h"
#include "engine/core/TypeName.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Uses.h"
#include "game/Care/FoodSystem/IFoodItemLoaderService.h"
#include "game/Core/Services/Assets/AssetContainer.h"
#include "game/Core/Services/Assets/IAssetsService.h"

namespace game::FoodSystem {

class FoodItemLoaderService final
    : public IFoodItemLoaderService,
      public engine::Uses<Core::Services::Assets::IAssetsService, engine::DiContainer> {
    ENGINE_TYPE_NAME(FoodItemLoaderService)

public:
    static constexpr const char* FOOD_PATH = "PF_Food{0}";
    using TemplateContainer =
        Core::Services::Assets::AssetContainer<engine::AssetReference, engine::Template>;

    const tsl::ordered_map<FoodItemType, engine::Ref<engine::GameObject>>& FoodItems() const override {
        return _foodItems;
    }
    // Gives false, and releases nothing, when the kind has no live object.
    engine::Task<bool> UnloadFoodItem(FoodItemType type) override;
    // The result is empty when the template is missing, the token is cancelled or no instance is
    // made. A null positionPoint leaves the position alone.
    engine::Task<engine::Ref<engine::GameObject>> LoadFoodItem(FoodItemType type,
                                                               engine::Transform* positionPoint,
                                                               engine::CancellationToken token = {}) override;
    engine::GameObject* GetFoodItem(FoodItemType itemType) const override;

private:
    // The container holding one user for the kind's live object; null once given back.
    tsl::ordered_map<FoodItemType, std::shared_ptr<TemplateContainer>> _containers;
    tsl::ordered_map<FoodItemType, engine::Ref<engine::GameObject>> _foodItems;
};

}  // namespace game::FoodSystem
