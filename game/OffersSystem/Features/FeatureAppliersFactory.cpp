/*
 * Chooses the applier for a feature's type, supplies it with the services it needs, and gives it
 * the feature's text before handing it over. The caller receives an applier ready for Apply, and
 * owns it.
 */
#include "game/OffersSystem/Features/FeatureAppliersFactory.h"

#include "game/OffersSystem/Features/FeatureAppliers.h"

namespace game::OffersSystem::Features {

using Core::Currency::CurrencyType;

std::unique_ptr<IFeatureApplier> FeatureAppliersFactory::Create(const Feature& feature) {
    std::unique_ptr<IFeatureApplier> applier;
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
        // Both daily types share one applier class and differ only in the currency. The saving
        // service is passed by reference because the constructor just takes its save package from
        // it.
        case FeatureType::SoftCurrencyByDay:
        case FeatureType::HardCurrencyByDay:
            applier = std::make_unique<CurrencyByDayApplier>(
                *Get<Core::Services::Saving::ISavingService>(), Get<Core::Currency::ICurrencyService>(),
                feature.type == FeatureType::SoftCurrencyByDay ? CurrencyType::SOFT : CurrencyType::HARD);
            break;
        // A type without an applier gives null rather than an exception, so callers must check the
        // result.
        default:
            return nullptr;
    }
    // For plain currency this throws std::invalid_argument on text that is not an integer; the
    // exception reaches the caller and the applier is freed.
    applier->SetValue(feature.Value());
    return applier;
}

}  // namespace game::OffersSystem::Features
