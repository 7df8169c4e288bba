#pragma once

#include <vector>

#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "game/Data/CurrencyType.h"
#include "game/Data/FoodItemType.h"

namespace game::FoodSystem {

// One entry of the food catalogue.
struct FoodItemData {
    ENGINE_TYPE_NAME(FoodItemData)
    FoodItemType foodItemType = FoodItemType::None;
    FoodHeaderType foodHeaderType = FoodHeaderType::DEFAULT;
    engine::AssetReference sprite;
    Core::Currency::CurrencyType currencyType = Core::Currency::CurrencyType::NONE;
    int price = 0;
    ENGINE_FIELDS(FoodItemData);
};

// The food catalogue in the food screen's order (content/configs/FoodItemConfig.json).
struct FoodItemConfig {
    ENGINE_TYPE_NAME(FoodItemConfig)
    std::vector<FoodItemData> FoodItemsData;
    ENGINE_FIELDS(FoodItemConfig);
};

}  // namespace game::FoodSystem
