#pragma once

#include "engine/json/EnumNames.h"

namespace game::OffersSystem {

// How an offer is obtained. Any other number obtains nothing.
enum class OfferType { Product = 0, Ads = 1, Free = 2, Subscription = 3, ProductForHard = 4 };
ENGINE_ENUM_NAMES(OfferType, Product, Ads, Free, Subscription, ProductForHard);

// How a restorable feature behaves on restores: Each on every one, Once only while never granted. Any
// other number makes a restorable feature never apply.
enum class RestorationType { Each = 0, Once = 1 };
ENGINE_ENUM_NAMES(RestorationType, Each, Once);

}  // namespace game::OffersSystem
