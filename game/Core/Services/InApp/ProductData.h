/*
 * Describes one shop product as the remote catalogue gives it, with its fields open to the
 * engine's field visitor.
 */
#pragma once

#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "vendors/billing/ProductType.h"

namespace game::Core::Services::InApp {

// One element of the remote catalogue "products".
struct ProductData {
    ENGINE_TYPE_NAME(ProductData)
    std::string id;
    // Consumable until a visitor sets another type.
    vendors::billing::ProductType type = vendors::billing::ProductType::Consumable;
    std::string estimatedPriceString;

    ENGINE_FIELDS(ProductData);
};

}  // namespace game::Core::Services::InApp
