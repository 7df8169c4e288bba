/*
 * Validates a subscription change and then passes the two ids to the caller's handler, which has
 * to carry out the change.
 */
#include "vendors/billing/SubscriptionManager.h"

#include <stdexcept>

namespace vendors::billing {

void SubscriptionManager::UpdateSubscription(const Product* newProduct, const Product* oldProduct,
                                             const AndroidHandler& handler) {
    // Must come first, because the later checks and their messages dereference both products.
    if (!newProduct || !oldProduct) {
        throw std::invalid_argument("UpdateSubscription: both products are required");
    }
    if (newProduct->Definition.Type != ProductType::Subscription ||
        oldProduct->Definition.Type != ProductType::Subscription) {
        throw std::invalid_argument("UpdateSubscription: " + oldProduct->Definition.Id + " and " +
                                    newProduct->Definition.Id + " must both be subscriptions");
    }
    if (!oldProduct->HasReceipt) {
        throw std::invalid_argument("UpdateSubscription: " + oldProduct->Definition.Id + " is not owned");
    }
    // The handler takes the old id first, the reverse of this method's parameters. With an empty
    // handler the call only validates.
    if (handler) {
        handler(oldProduct->Definition.Id, newProduct->Definition.Id);
    }
}

}  // namespace vendors::billing
