#include "game/Core/Services/InApp/InAppService.h"

#include "game/Core/Signals/AppBootstrappedSignal.h"
#include "game/Core/Signals/ProductsRestoredSignal.h"

namespace game::Core::Services::InApp {

InAppService::InAppService(std::shared_ptr<engine::SignalBus> signalBus) : _signalBus(std::move(signalBus)) {}

InAppService::~InAppService() {
    if (_bootstrapped.IsValid()) {
        _signalBus->TryUnsubscribe(_bootstrapped);
    }
}

engine::Task<void> InAppService::Bootstrap() {
    if (!_bootstrapped.IsValid()) {
        _bootstrapped = _signalBus->Subscribe<Signals::AppBootstrappedSignal>(
            [this] { _signalBus->Fire(Signals::ProductsRestoredSignal{}); });
    }
    return engine::Task<void>::Completed();
}

}  // namespace game::Core::Services::InApp
