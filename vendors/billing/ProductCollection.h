#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "vendors/billing/Product.h"

namespace vendors::billing {

class ProductCollection {
public:
    // The product with this id, or null.
    Product* WithId(std::string_view id) const;
    const std::vector<std::unique_ptr<Product>>& All() const { return _products; }

    Product& Add(Product product);

private:
    std::vector<std::unique_ptr<Product>> _products;
};

}  // namespace vendors::billing
