#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Monetisation/Customization/CustomizationItemConfig.h"

namespace game::Customization {

// Lookups in the catalogue: the first match over the slots in order and their items in order.
class ICustomizationItemRepository {
public:
    virtual ~ICustomizationItemRepository() = default;
    virtual const std::vector<CustomizationItemModel>& CustomizationItemsModel() const = 0;
    // The items of a slot; null for a slot without a model.
    virtual const std::vector<CustomizationItemData>* GetCustomizationItemsData(
        CustomizationType type) const = 0;
    // Misses log "Customization item does not match the config" and answer NONE, DEFAULT, no picture, 0.
    virtual CustomizationType GetCustomizationType(CustomizationItemType itemType) const = 0;
    virtual CustomizationAccessType GetCustomizationAccessType(CustomizationItemType itemType) const = 0;
    virtual std::string GetCustomizationSprite(CustomizationItemType itemType) const = 0;
    virtual std::int32_t GetPriceCustomizationItem(CustomizationItemType itemType) const = 0;
};

class CustomizationItemRepository final : public ICustomizationItemRepository,
                                          public engine::Uses<CustomizationItemConfig> {
    ENGINE_TYPE_NAME(CustomizationItemRepository)

public:
    const std::vector<CustomizationItemModel>& CustomizationItemsModel() const override;
    const std::vector<CustomizationItemData>* GetCustomizationItemsData(
        CustomizationType type) const override;
    CustomizationType GetCustomizationType(CustomizationItemType itemType) const override;
    CustomizationAccessType GetCustomizationAccessType(CustomizationItemType itemType) const override;
    std::string GetCustomizationSprite(CustomizationItemType itemType) const override;
    std::int32_t GetPriceCustomizationItem(CustomizationItemType itemType) const override;

private:
    // The slot and the data of the item, or nulls (logged).
    std::pair<const CustomizationItemModel*, const CustomizationItemData*> Find(
        CustomizationItemType itemType) const;
};

}  // namespace game::Customization
