#pragma once

#include "engine/json/EnumNames.h"

namespace vendors::billing {

// How the Android store charges a subscription change. The numbers are the store's own.
enum class ProrationMode {
    UnknownSubscriptionUpgradeDowngradePolicy = 0,
    ImmediateWithTimeProration = 1,
    ImmediateAndChargeProratedPrice = 2,
    ImmediateWithoutProration = 3,
    Deferred = 4,
    ImmediateAndChargeFullPrice = 5,
};
ENGINE_ENUM_NAMES(ProrationMode, UnknownSubscriptionUpgradeDowngradePolicy, ImmediateWithTimeProration,
                  ImmediateAndChargeProratedPrice, ImmediateWithoutProration, Deferred,
                  ImmediateAndChargeFullPrice);

}  // namespace vendors::billing
