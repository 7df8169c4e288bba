/*
 * Switches the subscription state on; a repeated call logs again but leaves the value true.
 */
#include "game/Monetisation/OffersSystem/SubscriptionService.h"

#include "engine/core/Log.h"

namespace game::OffersSystem {

void SubscriptionService::Activate() {
    engine::Log::Info("Subscription has been activated");
    _subscriptionState.SetValue(true);
}

}  // namespace game::OffersSystem
