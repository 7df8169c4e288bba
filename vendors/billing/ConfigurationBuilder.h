#pragma once

#include <string>
#include <vector>

#include "vendors/billing/AndroidStoreConfiguration.h"
#include "vendors/billing/ProductDefinition.h"

namespace vendors::billing {

// The products to ask the store for, and the store-specific settings.
class ConfigurationBuilder {
public:
    ConfigurationBuilder& AddProduct(std::string id, ProductType type);
    const std::vector<ProductDefinition>& Products() const { return _products; }

    AndroidStoreConfiguration& AndroidStore() { return _android; }
    const AndroidStoreConfiguration& AndroidStore() const { return _android; }

private:
    std::vector<ProductDefinition> _products;
    AndroidStoreConfiguration _android;
};

}  // namespace vendors::billing
