#pragma once

#include "engine/core/TypeName.h"
#include "game/Data/Offer.h"

namespace game::OffersSystem {

// The number an offer modal shows for a feature: its amount, or how many items it lists or draws. A text
// that does not fit gives 0.
class OfferItemsCountProvider {
    ENGINE_TYPE_NAME(OfferItemsCountProvider)

public:
    int GetItemsCount(const Feature& feature) const;
};

}  // namespace game::OffersSystem
