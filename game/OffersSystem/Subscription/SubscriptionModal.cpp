/*
 * A modal window told where it was opened from by a placement string, which travels through the
 * modal's own context container. Callers pass BindPlacement's decorator when opening, and
 * Placement reads the value back.
 */
#include "game/OffersSystem/Subscription/SubscriptionModal.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "engine/json/FieldVisitor.h"

namespace game::OffersSystem::Subscription {

Navigation::Base::ContextDecorator SubscriptionModal::BindPlacement(std::string placement) {
    // The lambda owns its string and copies it on each call, so it can outlive the caller's
    // argument and run more than once.
    return [placement = std::move(placement)](engine::DiContainer& container) {
        container.BindInstance(std::string(placement)).WithId(PLACEMENT);
    };
}

void SubscriptionModal::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_variantsContainer), engine::Required);
}

std::string SubscriptionModal::Placement() const {
    // Optional, so a modal opened without BindPlacement gets an empty string.
    const auto& placement = Get<engine::Optional<engine::Id<std::string, "SUBSCRIPTION_PLACEMENT">>>();
    return placement ? *placement : std::string();
}

void SubscriptionModal::Start() {
    DefaultModal::Start();
    OnModalLoaded.Raise();
}

void SubscriptionModal::OnDestroy() {
    SetResult(false);
    DefaultModal::OnDestroy();
}

}  // namespace game::OffersSystem::Subscription

ENGINE_REGISTER_COMPONENT(game::OffersSystem::Subscription::SubscriptionModal);
