#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace game::OffersSystem {

// The subscription state.
class ISubscriptionService {
public:
    virtual ~ISubscriptionService() = default;
    // True while the subscription is active.
    virtual const engine::IReadOnlyReactiveProperty<bool>& SubscriptionStateObservable() const = 0;
};

}  // namespace game::OffersSystem
