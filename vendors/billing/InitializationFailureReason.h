/*
 * Tells the listener why start-up failed; Purchasing::Initialize answers PurchasingUnavailable
 * when there is no current store.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace vendors::billing {

enum class InitializationFailureReason {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};
ENGINE_ENUM_NAMES(InitializationFailureReason, PurchasingUnavailable, NoProductsAvailable, AppNotKnown);

}  // namespace vendors::billing
