#pragma once

#include "engine/core/TypeName.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Data/ISubscriptionService.h"

namespace game::OffersSystem {

// The subscription state of this run, in memory only: it becomes active when a subscription feature is
// granted (at purchase, and at every start when the store restores the subscription). Nothing sets it
// back during a run.
class SubscriptionService final : public ISubscriptionService {
    ENGINE_TYPE_NAME(SubscriptionService)

public:
    const engine::IReadOnlyReactiveProperty<bool>& SubscriptionStateObservable() const override {
        return _subscriptionState.AsReadOnly();
    }
    const engine::IReadOnlyReactiveProperty<bool>& IsOpenedSubscriptionPopUp() const override {
        return _isOpenedSubscriptionPopUp.AsReadOnly();
    }
    void Activate() override;
    void SetOpenSubscriptionPopUp(bool status) override { _isOpenedSubscriptionPopUp.SetValue(status); }
    int CurrentPackIndex() const override { return _currentPackIndex; }
    void SetCurrentPackIndex(int index) override { _currentPackIndex = index; }

private:
    engine::ReactiveProperty<bool> _subscriptionState{false};
    engine::ReactiveProperty<bool> _isOpenedSubscriptionPopUp{false};
    int _currentPackIndex = 0;
};

}  // namespace game::OffersSystem
