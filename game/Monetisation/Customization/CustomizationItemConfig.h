#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Data/CustomizationTypes.h"

namespace game::Customization {

// One item of the catalogue; `sprite` is the key of its icon picture.
struct CustomizationItemData {
    CustomizationItemType itemType = CustomizationItemType::None;
    std::string sprite;
    CustomizationAccessType customizationAccessType = CustomizationAccessType::DEFAULT;
    Customization::CustomizationHeaderType CustomizationHeaderType =
        Customization::CustomizationHeaderType::DEFAULT;
    std::int32_t price = 0;

    ENGINE_FIELDS(CustomizationItemData);
};

// One body slot and its items, in screen order.
struct CustomizationItemModel {
    CustomizationType customizationType = CustomizationType::NONE;
    std::vector<CustomizationItemData> customizationItemsData;

    ENGINE_FIELDS(CustomizationItemModel);
};

// The catalogue (content/configs/CustomizationItemConfig.json): the slot models in screen order.
struct CustomizationItemConfig {
    ENGINE_TYPE_NAME(CustomizationItemConfig)
    std::vector<Customization::CustomizationItemModel> CustomizationItemModel;

    ENGINE_FIELDS(CustomizationItemConfig);
};

}  // namespace game::Customization
