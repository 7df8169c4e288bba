#include "game/GameLocations/LocationService.h"

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "game/Core/Signals/LocationLoadedSignal.h"

namespace game::GameLocations {

namespace {

engine::Task<void> FireLoaded(std::shared_ptr<engine::SignalBus> signalBus,
                              engine::Event<LocationLoadingPlace>& loaded, engine::CancellationToken token) {
    const engine::WaitStatus status = co_await engine::NextFrame(token).NoThrow();
    if (status == engine::WaitStatus::Completed) {
        loaded.Raise(LocationLoadingPlace::Needs);
        signalBus->Fire(Core::Signals::LocationLoadedSignal{});
    }
}

}  // namespace

LocationService::LocationService(std::shared_ptr<engine::SignalBus> signalBus,
                                 std::shared_ptr<Core::Services::Saving::ISavingService> savingService,
                                 std::shared_ptr<LocationBorderConfig> borders)
    : _signalBus(std::move(signalBus)), _savingService(std::move(savingService)), _borders(std::move(borders)) {}

void LocationService::Initialize() {
    const LocationType saved =
        _savingService->GetPackage<LocationType>(SAVE_KEY, LocationType::STREET)->Item();
    _borderData = _borders->Find(saved);
    _currentLocation.SetValue(saved);
    engine::Log::Info("Location {0} loaded", saved);
    FireLoaded(_signalBus, _locationLoaded, _lifetime.Token()).Forget();
}

void LocationService::Dispose() {
    _lifetime.Cancel();
}

}  // namespace game::GameLocations
