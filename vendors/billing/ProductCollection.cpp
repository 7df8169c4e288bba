/*
 * Keeps each product in its own allocation, so pointers handed out survive growth of the vector;
 * lookup returns the first match.
 */
#include "vendors/billing/ProductCollection.h"

namespace vendors::billing {

Product* ProductCollection::WithId(std::string_view id) const {
    for (const auto& p : _products) {
        if (p->Definition.Id == id) {
            return p.get();
        }
    }
    return nullptr;
}

Product& ProductCollection::Add(Product product) {
    _products.push_back(std::make_unique<Product>(std::move(product)));
    return *_products.back();
}

}  // namespace vendors::billing
