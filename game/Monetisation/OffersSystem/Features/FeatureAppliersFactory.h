#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Ads/IAdsMonetizationService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Data/ICurrencyService.h"
#include "game/Data/ISubscriptionService.h"
#include "game/Monetisation/OffersSystem/Features/IFeatureApplier.h"
#include "game/Monetisation/OffersSystem/Features/IOfferItemsGranter.h"

namespace game::OffersSystem::Features {

// A fresh applier for a feature, its Value read. The item kinds (customisation items, food, soap and their
// random and daily forms) grant into the stocks of the game scene: while none is registered their Value
// cannot be read and Create throws MissingStockError.
class FeatureAppliersFactory
    : public engine::Uses<Core::Currency::ICurrencyService, ISubscriptionService,
                          Core::Services::Ads::IAdsMonetizationService,
                          Core::Services::Saving::ISavingService, engine::Optional<IOfferItemsGranter>> {
    ENGINE_TYPE_NAME(FeatureAppliersFactory)

public:
    virtual ~FeatureAppliersFactory() = default;
    // Null for a kind without an applier; throws when the Value text does not fit the kind.
    virtual std::unique_ptr<IFeatureApplier> Create(const Feature& feature);
};

}  // namespace game::OffersSystem::Features
