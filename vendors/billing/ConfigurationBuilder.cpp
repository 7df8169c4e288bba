/*
 * Collects the products to request, one entry per id: adding a known id again replaces its type
 * and keeps its position.
 */
#include "vendors/billing/ConfigurationBuilder.h"

namespace vendors::billing {

ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type) {
    for (auto& p : _products) {
        if (p.Id == id) {
            p.Type = type;
            return *this;
        }
    }
    _products.push_back({std::move(id), type});
    return *this;
}

}  // namespace vendors::billing
