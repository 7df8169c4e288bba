/*
 * Registers the subscription modal as an engine component and visits just the fields of its base,
 * as it adds none.
 */
#include "game/Monetisation/OffersSystem/Subscription/SubscriptionModal.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"

namespace game::OffersSystem::Subscription {

void SubscriptionModal::OwnFields(engine::FieldVisitor& v) {
    OfferModalFields(v);
}

}  // namespace game::OffersSystem::Subscription

ENGINE_REGISTER_COMPONENT(game::OffersSystem::Subscription::SubscriptionModal);
