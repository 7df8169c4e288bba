#pragma once

#include "game/Monetisation/OffersSystem/OfferModal.h"

namespace game::OffersSystem::Subscription {

// The subscription modal: true when a subscription purchase or restore arrived.
class SubscriptionModal final : public OfferModal<"SUBSCRIPTION_PLACEMENT"> {
    ENGINE_COMPONENT(SubscriptionModal)

public:
    ENGINE_FIELDS(SubscriptionModal);
};

}  // namespace game::OffersSystem::Subscription
