/*
 * Identifies a product by its id and type, Consumable unless set.
 */
#pragma once

#include <string>

#include "vendors/billing/ProductType.h"

namespace vendors::billing {

struct ProductDefinition {
    std::string Id;
    ProductType Type = ProductType::Consumable;
};

}  // namespace vendors::billing
