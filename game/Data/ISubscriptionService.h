#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace game::OffersSystem {

// Whether the premium subscription is active in this run, and whether a subscription pop-up is open.
class ISubscriptionService {
public:
    virtual ~ISubscriptionService() = default;
    // True while the subscription is active; false at start until its restored features are granted.
    virtual const engine::IReadOnlyReactiveProperty<bool>& SubscriptionStateObservable() const = 0;
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsOpenedSubscriptionPopUp() const = 0;
    virtual void Activate() = 0;
    virtual void SetOpenSubscriptionPopUp(bool status) = 0;
    virtual int CurrentPackIndex() const = 0;
    virtual void SetCurrentPackIndex(int index) = 0;
};

}  // namespace game::OffersSystem
