#pragma once

#include "engine/assets/AssetReference.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace game::Screens {

// The rewards screen's own pictures (editor data, content/configs/RewardsScreenData.json); an empty
// reference gives a plain white picture.
struct RewardsScreenData {
    ENGINE_TYPE_NAME(RewardsScreenData)
    engine::AssetReference SoftRewardSprite;
    engine::AssetReference HardRewardSprite;
    engine::AssetReference SoapBatchSprite;
    engine::AssetReference FoodBatchSprite;
    engine::AssetReference CustomBatchSprite;

    ENGINE_FIELDS(RewardsScreenData);
};

}  // namespace game::Screens
