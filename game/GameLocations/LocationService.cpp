#include "game/GameLocations/LocationService.h"

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "game/Core/Signals/LocationLoadedSignal.h"

namespace game::GameLocations {

namespace {

engine::Task<void> FireLoaded(std::shared_ptr<engine::SignalBus> signalBus, engine::CancellationToken token) {
    const engine::WaitStatus status = co_await engine::NextFrame(token).NoThrow();
    if (status == engine::WaitStatus::Completed) {
        signalBus->Fire(Core::Signals::LocationLoadedSignal{});
    }
}

}  // namespace

LocationService::LocationService(std::shared_ptr<engine::SignalBus> signalBus,
                                 std::shared_ptr<Core::Services::Saving::ISavingService> savingService)
    : _signalBus(std::move(signalBus)), _savingService(std::move(savingService)) {}

void LocationService::Initialize() {
    const LocationType saved =
        _savingService->GetPackage<LocationType>(SAVE_KEY, LocationType::STREET)->Item();
    _currentLocation.SetValue(saved);
    engine::Log::Info("Location {0} loaded", saved);
    FireLoaded(_signalBus, _lifetime.Token()).Forget();
}

void LocationService::Dispose() {
    _lifetime.Cancel();
}

}  // namespace game::GameLocations
