#pragma once

#include <string>

namespace vendors::billing {

// What the store tells about a product, in the player's locale.
struct ProductMetadata {
    std::string LocalizedPriceString;  // "$0.99"
    std::string LocalizedTitle;
    std::string LocalizedDescription;
    std::string IsoCurrencyCode;  // "USD"
    double LocalizedPrice = 0;    // 0.99
};

}  // namespace vendors::billing
