#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "game/Data/CustomizationTypes.h"

namespace game::Customization {

// Buying a customisation item the player has not found, and what the wardrobe opens when it cannot.
class IPurchaseCustomizationItemsService {
public:
    virtual ~IPurchaseCustomizationItemsService() = default;
    // Presents the mega pack when it lists the item; the placement's name then, nothing otherwise.
    virtual engine::Task<std::optional<std::string>> TryShowCustomizationOffers(
        CustomizationItemType itemType) = 0;
    // Pays the item's price in the access type's currency and adds it to the found items.
    virtual bool TryBuyCustomizationItem(CustomizationItemType itemType, CustomizationAccessType type) = 0;
    // The exchange pop-up for the coins still missing for the item.
    virtual void ShowSoftCurrencyExchanger(CustomizationItemType itemType) = 0;
    // The shop on its gems tab.
    virtual void ShowHardCurrencyOffer() = 0;
};

}  // namespace game::Customization
