#pragma once

#include <string>

#include "vendors/billing/ProductType.h"

namespace game::Quillo::InApp {

// One product the store is asked for.
struct ProductConfig {
    std::string Id;
    vendors::billing::ProductType Type = vendors::billing::ProductType::Consumable;
};

}  // namespace game::Quillo::InApp
