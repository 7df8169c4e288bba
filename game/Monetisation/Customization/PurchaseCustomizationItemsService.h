#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/di/Id.h"
#include "engine/di/Installer.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Core/Currency/ICurrencyExchanger.h"
#include "game/Data/CurrencyType.h"
#include "game/Data/ICurrencyService.h"
#include "game/Monetisation/Customization/CustomizationItemRepository.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/Monetisation/Customization/IPurchaseCustomizationItemsService.h"
#include "game/Monetisation/OffersSystem/IOfferPresentingService.h"
#include "game/Monetisation/OffersSystem/IOffersService.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace game::Customization {

// Only coins and gems buy items: any other access type buys nothing and answers false, with a log line.
// A mega-pack feature whose item list does not read is logged and skipped.
class PurchaseCustomizationItemsService final
    : public IPurchaseCustomizationItemsService,
      public engine::Uses<
          OffersSystem::IOffersService, ICustomizationService, Core::Currency::ICurrencyService,
          engine::Optional<Core::Currency::ICurrencyExchanger>, OffersSystem::IOfferPresentingService,
          engine::Optional<OffersSystem::IShopService>, ICustomizationItemRepository,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator, "GameHorizontalStackNavigator">>> {
    ENGINE_TYPE_NAME(PurchaseCustomizationItemsService)

public:
    static constexpr const char* MEGAPACK_OFFER_ID = "megaPack";
    static constexpr const char* MEGAPACK_PLACEMENT = "TryPurchaseMegaPackFromCustomization";

    engine::Task<std::optional<std::string>> TryShowCustomizationOffers(
        CustomizationItemType itemType) override;
    bool TryBuyCustomizationItem(CustomizationItemType itemType, CustomizationAccessType type) override;
    void ShowSoftCurrencyExchanger(CustomizationItemType itemType) override;
    void ShowHardCurrencyOffer() override;

private:
    // Whether the "megaPack" offer lists the item.
    bool MegaPackListsItem(CustomizationItemType itemType) const;

    const std::map<CustomizationAccessType, Core::Currency::CurrencyType> _needCurrency = {
        {CustomizationAccessType::SOFT, Core::Currency::CurrencyType::SOFT},
        {CustomizationAccessType::HARD, Core::Currency::CurrencyType::HARD}};
};

// Binds the service as a single instance to its interfaces and itself.
class PurchaseCustomizationItemsServiceInstaller final : public engine::Installer {
public:
    void InstallBindings(engine::DiContainer& container) override;
};

}  // namespace game::Customization
