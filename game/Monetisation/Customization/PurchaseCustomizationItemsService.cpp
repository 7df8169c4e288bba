/*
 * Sells a customisation item for coins or gems, and opens the mega pack, the coin exchanger or the
 * shop's gems tab when another way to pay is wanted. Nothing in the service changes between calls,
 * so each entry point stands alone and the caller picks the order. A purchase finds the currency,
 * then the price, then takes the payment, and only a successful payment adds the item. The
 * exchanger, the shop and the navigator are optional bindings, and a step whose binding is absent
 * is skipped.
 */
#include "game/Monetisation/Customization/PurchaseCustomizationItemsService.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/InstallerRegistry.h"
#include "engine/json/EnumNames.h"
#include "engine/json/JsonValue.h"
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopScreen.h"

namespace game::Customization {

namespace {

// An entry of an item list: the item's name or its number.
std::optional<CustomizationItemType> ReadItem(const engine::JsonValue& entry) {
    if (entry.IsString()) {
        return engine::EnumFromString<CustomizationItemType>(entry.AsString());
    }
    if (entry.IsInt()) {
        // The cast takes any number. One that stands for no item simply fails to match the type
        // asked for.
        return static_cast<CustomizationItemType>(entry.AsInt());
    }
    // An empty result compares unequal to every item type, so an entry of another kind is passed
    // over.
    return std::nullopt;
}

}  // namespace

// Scans the offers in order and stops at the first match. The id is tested last, so the lists of
// other offers are parsed too, and a broken one standing before the match is logged.
bool PurchaseCustomizationItemsService::MegaPackListsItem(CustomizationItemType itemType) const {
    for (const OffersSystem::Offer& offer : Get<OffersSystem::IOffersService>()->Offers()) {
        if (!offer.features) {
            continue;
        }
        for (const OffersSystem::Feature& feature : *offer.features) {
            if (feature.type != OffersSystem::FeatureType::CustomizationItems) {
                continue;
            }
            engine::JsonValue list;
            // Catching inside the loop keeps one unreadable list from ending the scan for the
            // features and offers after it.
            try {
                list = engine::JsonValue::Parse(feature.Value());
            } catch (const std::exception& error) {
                engine::Log::Error("PurchaseCustomizationItems: the items of offer {0} do not read ({1})",
                                   offer.id, error.what());
                continue;
            }
            if (!list.IsArray()) {
                engine::Log::Error("PurchaseCustomizationItems: the items of offer {0} are not a list",
                                   offer.id);
                continue;
            }
            for (const engine::JsonValue& entry : list.AsArray()) {
                if (ReadItem(entry) == itemType && offer.id == MEGAPACK_OFFER_ID) {
                    return true;
                }
            }
        }
    }
    return false;
}

engine::Task<std::optional<std::string>> PurchaseCustomizationItemsService::TryShowCustomizationOffers(
    CustomizationItemType itemType) {
    if (!MegaPackListsItem(itemType)) {
        co_return std::nullopt;
    }
    // The presenting service outlives the wardrobe that awaits this.
    std::shared_ptr<OffersSystem::IOfferPresentingService> presenting =
        Get<OffersSystem::IOfferPresentingService>();
    engine::Task<bool> shown = presenting->ShowOfferAt(OffersSystem::Placement{MEGAPACK_PLACEMENT, {}});
    co_await shown;
    // The presenter's answer is dropped: the name comes back whether the player bought or
    // declined, and tells the caller only that the pack was presented.
    co_return std::string(MEGAPACK_PLACEMENT);
}

bool PurchaseCustomizationItemsService::TryBuyCustomizationItem(CustomizationItemType itemType,
                                                                CustomizationAccessType type) {
    // Looked up before any price or purse call, so a refused access type leaves coins, gems and
    // found items as they were.
    const auto currency = _needCurrency.find(type);
    if (currency == _needCurrency.end()) {
        engine::Log::Warning("PurchaseCustomizationItems: {0} of access type {1} is not bought with currency",
                             engine::EnumToString(itemType), engine::EnumToString(type));
        return false;
    }
    const int price = Get<ICustomizationItemRepository>()->GetPriceCustomizationItem(itemType);
    // Payment comes before the grant: when the subtraction is refused, the method leaves without
    // adding the item.
    if (!Get<Core::Currency::ICurrencyService>()->TrySubtractCurrency(currency->second, price)) {
        return false;
    }
    Get<ICustomizationService>()->AddCustomizationItem(itemType);
    return true;
}

void PurchaseCustomizationItemsService::ShowSoftCurrencyExchanger(CustomizationItemType itemType) {
    // The exchanger gets the shortfall, not the price: in the test, 299 coins against a price of
    // 300 ask for 1.
    const int missing = Get<Core::Currency::ICurrencyService>()->GetRequiredSoftValue(
        Get<ICustomizationItemRepository>()->GetPriceCustomizationItem(itemType));
    if (const auto& exchanger = Get<engine::Optional<Core::Currency::ICurrencyExchanger>>()) {
        exchanger->ShowCurrencyExchanger(missing);
    }
}

void PurchaseCustomizationItemsService::ShowHardCurrencyOffer() {
    // Tab and screen are handled separately, so the tab is still selected when no navigator is
    // bound.
    if (const auto& shop = Get<engine::Optional<OffersSystem::IShopService>>()) {
        shop->SelectTab(OffersSystem::FeatureType::HardCurrency);
    }
    if (const auto& navigator = Get<engine::Optional<
            engine::Id<Navigation::Stack::StackNavigator, "GameHorizontalStackNavigator">>>()) {
        navigator->Push<UI::Root::Screens::ShopScreen>();
    }
}

void PurchaseCustomizationItemsServiceInstaller::InstallBindings(engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<PurchaseCustomizationItemsService, IPurchaseCustomizationItemsService>()
        .AsSingle();
}

ENGINE_REGISTER_INSTALLER(PurchaseCustomizationItemsServiceInstaller, engine::InstallScope::Scene, 280);

}  // namespace game::Customization
