/*
 * Publishes a subscription flag that starts false and has no setter, so code that depends on it
 * can already read and observe it.
 */
#pragma once

#include "engine/core/TypeName.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/OffersSystem/ISubscriptionService.h"

namespace game::OffersSystem {

// Stand-in until the store purchases exist: never subscribed.
class SubscriptionService final : public ISubscriptionService {
    ENGINE_TYPE_NAME(SubscriptionService)

public:
    // The reference points into this service and must not outlive it.
    const engine::IReadOnlyReactiveProperty<bool>& SubscriptionStateObservable() const override {
        return _state.AsReadOnly();
    }

private:
    engine::ReactiveProperty<bool> _state{false};
};

}  // namespace game::OffersSystem
