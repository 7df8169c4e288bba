#pragma once

#include "engine/json/EnumNames.h"

namespace game::OffersSystem {

// The kinds of offer features; the currency counters use the two currencies as shop tabs.
enum class FeatureType { SoftCurrency = 0, HardCurrency = 1 };
ENGINE_ENUM_NAMES(FeatureType, SoftCurrency, HardCurrency);

}  // namespace game::OffersSystem
