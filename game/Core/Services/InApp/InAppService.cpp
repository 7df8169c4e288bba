#include "game/Core/Services/InApp/InAppService.h"

#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/ProductsRestoredSignal.h"

namespace game::Core::Services::InApp {

InAppService::~InAppService() {
    if (_bootstrapped.IsValid()) {
        Get<engine::SignalBus>()->TryUnsubscribe(_bootstrapped);
    }
}

engine::Task<void> InAppService::Bootstrap() {
    if (!_bootstrapped.IsValid()) {
        _bootstrapped = Get<engine::SignalBus>()->Subscribe<Signals::AppBootstrappedSignal>(
            [this] { Get<engine::SignalBus>()->Fire(Signals::ProductsRestoredSignal{}); });
    }
    return engine::Task<void>::Completed();
}

}  // namespace game::Core::Services::InApp
