#pragma once

#include "engine/json/EnumNames.h"

namespace game::OffersSystem {

// What an offer feature grants; it selects the applier. The currency counters use the two currencies as
// shop tabs.
enum class FeatureType {
    SoftCurrency = 0,
    HardCurrency = 1,
    Subscription = 2,
    CustomizationItems = 3,
    FoodSet = 4,
    SoapSet = 5,
    NoAds = 6,
    RandomSoapByDay = 7,
    RandomFoodByDay = 8,
    SoftCurrencyByDay = 9,
    HardCurrencyByDay = 10,
    RandomSoap = 11,
    RandomFood = 12,
};
ENGINE_ENUM_NAMES(FeatureType, SoftCurrency, HardCurrency, Subscription, CustomizationItems, FoodSet, SoapSet,
                  NoAds, RandomSoapByDay, RandomFoodByDay, SoftCurrencyByDay, HardCurrencyByDay, RandomSoap,
                  RandomFood);

}  // namespace game::OffersSystem
