/*
 * Separates the kinds of product; SubscriptionManager accepts a change only between two
 * Subscription products.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace vendors::billing {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };
ENGINE_ENUM_NAMES(ProductType, Consumable, NonConsumable, Subscription);

}  // namespace vendors::billing
