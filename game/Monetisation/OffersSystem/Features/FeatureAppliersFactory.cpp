/*
 * Turns an offer feature into the applier that can grant it. The feature's type picks the applier
 * class, its constructor receives the services or the stock granter it works on, and one shared
 * step at the end reads the feature's text. A caller therefore gets an applier ready for Apply, a
 * null, or an exception from the reading.
 */
#include "game/Monetisation/OffersSystem/Features/FeatureAppliersFactory.h"

#include "game/Monetisation/OffersSystem/Features/FeatureAppliers.h"

namespace game::OffersSystem::Features {

using Core::Currency::CurrencyType;

std::unique_ptr<IFeatureApplier> FeatureAppliersFactory::Create(const Feature& feature) {
    std::unique_ptr<IFeatureApplier> applier;
    // Each item applier below takes its own copy of this pointer and so keeps the granter alive
    // after Create returns.
    const std::shared_ptr<IOfferItemsGranter>& granter = Get<engine::Optional<IOfferItemsGranter>>();
    switch (feature.type) {
        case FeatureType::SoftCurrency:
            applier = std::make_unique<CurrencyFeatureApplier>(Get<Core::Currency::ICurrencyService>(),
                                                               CurrencyType::SOFT);
            break;
        case FeatureType::HardCurrency:
            applier = std::make_unique<CurrencyFeatureApplier>(Get<Core::Currency::ICurrencyService>(),
                                                               CurrencyType::HARD);
            break;
        case FeatureType::Subscription:
            applier = std::make_unique<SubscriptionApplier>(Get<ISubscriptionService>());
            break;
        case FeatureType::NoAds:
            applier =
                std::make_unique<NoAdsFeatureApplier>(Get<Core::Services::Ads::IAdsMonetizationService>());
            break;
        case FeatureType::SoftCurrencyByDay:
        case FeatureType::HardCurrencyByDay:
            // Two kinds share this body, so the type is tested again: SoftCurrencyByDay gives SOFT
            // and anything else HARD, which a further label here would also get.
            applier = std::make_unique<CurrencyByDayApplier>(
                *Get<Core::Services::Saving::ISavingService>(), Get<Core::Currency::ICurrencyService>(),
                feature.type == FeatureType::SoftCurrencyByDay ? CurrencyType::SOFT : CurrencyType::HARD);
            break;
        case FeatureType::CustomizationItems:
            applier = std::make_unique<ItemListApplier>(granter, OfferItemKind::CustomizationItem);
            break;
        case FeatureType::FoodSet:
            applier = std::make_unique<ItemListApplier>(granter, OfferItemKind::Food);
            break;
        case FeatureType::SoapSet:
            applier = std::make_unique<ItemListApplier>(granter, OfferItemKind::Soap);
            break;
        case FeatureType::RandomFood:
            // The last argument is the member of the feature's JSON record that holds the items to
            // draw from.
            applier = std::make_unique<RandomItemsApplier>(granter, OfferItemKind::Food, "FoodTypes");
            break;
        case FeatureType::RandomSoap:
            applier = std::make_unique<RandomItemsApplier>(granter, OfferItemKind::Soap, "SoapTypes");
            break;
        case FeatureType::RandomFoodByDay:
            applier = std::make_unique<RandomItemsByDayApplier>(
                *Get<Core::Services::Saving::ISavingService>(), granter, OfferItemKind::Food, "FoodTypes");
            break;
        case FeatureType::RandomSoapByDay:
            applier = std::make_unique<RandomItemsByDayApplier>(
                *Get<Core::Services::Saving::ISavingService>(), granter, OfferItemKind::Soap, "SoapTypes");
            break;
        default:
            // Returning here keeps the null applier from reaching SetValue below.
            return nullptr;
    }
    // Item kinds look up their items during this call, so their stock must be registered by now; a
    // throw frees the applier through its unique_ptr.
    applier->SetValue(feature.Value());
    return applier;
}

}  // namespace game::OffersSystem::Features
