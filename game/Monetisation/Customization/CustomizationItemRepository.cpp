/*
 * Answers questions about items by walking the bound catalogue, with no index or cache of its own.
 * The single-value lookups share one search, Find, and turn a miss into a default value. The slot
 * lookup searches on its own and treats a missing slot as an ordinary answer, without logging.
 */
#include "game/Monetisation/Customization/CustomizationItemRepository.h"

#include "engine/core/Log.h"

namespace game::Customization {

const std::vector<CustomizationItemModel>& CustomizationItemRepository::CustomizationItemsModel() const {
    return Get<CustomizationItemConfig>()->CustomizationItemModel;
}

const std::vector<CustomizationItemData>* CustomizationItemRepository::GetCustomizationItemsData(
    CustomizationType type) const {
    for (const CustomizationItemModel& model : CustomizationItemsModel()) {
        if (model.customizationType == type) {
            // Points into the shared catalogue, so it holds only while that list is unchanged. A
            // slot with no items gives an empty list, not null.
            return &model.customizationItemsData;
        }
    }
    return nullptr;
}

std::pair<const CustomizationItemModel*, const CustomizationItemData*> CustomizationItemRepository::Find(
    CustomizationItemType itemType) const {
    for (const CustomizationItemModel& model : CustomizationItemsModel()) {
        for (const CustomizationItemData& item : model.customizationItemsData) {
            if (item.itemType == itemType) {
                // Both pointers are set or both are null, so callers need to test only the one
                // they use.
                return {&model, &item};
            }
        }
    }
    engine::Log::Error("Customization item does not match the config: {0}", itemType);
    return {nullptr, nullptr};
}

CustomizationType CustomizationItemRepository::GetCustomizationType(CustomizationItemType itemType) const {
    const auto found = Find(itemType);
    return found.first ? found.first->customizationType : CustomizationType::NONE;
}

CustomizationAccessType CustomizationItemRepository::GetCustomizationAccessType(
    CustomizationItemType itemType) const {
    const auto found = Find(itemType);
    return found.second ? found.second->customizationAccessType : CustomizationAccessType::DEFAULT;
}

std::string CustomizationItemRepository::GetCustomizationSprite(CustomizationItemType itemType) const {
    const auto found = Find(itemType);
    return found.second ? found.second->sprite : std::string();
}

std::int32_t CustomizationItemRepository::GetPriceCustomizationItem(CustomizationItemType itemType) const {
    const auto found = Find(itemType);
    // A 0 does not prove a miss, since an item in the catalogue may itself cost 0; the logged
    // error tells them apart.
    return found.second ? found.second->price : 0;
}

}  // namespace game::Customization
