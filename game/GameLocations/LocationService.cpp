/*
 * Keeps at most one location instance and announces each switch. Initialize publishes the saved
 * location at once but places its template a frame later, while ChangeLocation does both in one
 * call. Both paths write the border row before the reactive location and raise LocationLoaded
 * last, so subscribers to either find matching data.
 */
#include "game/GameLocations/LocationService.h"

#include "engine/assets/Assets.h"
#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "game/Core/Signals/LocationLoadedSignal.h"
#include "game/GameLocations/LocationObjectsProvider.h"

namespace game::GameLocations {

std::string LocationService::TemplateKey(LocationType location) {
    switch (location) {
        case LocationType::STREET:
            return "PF_Street_Location";
        case LocationType::BATHROOM:
            return "PF_Bathroom_Location";
        case LocationType::MALL:
            return "PF_Mall_Location";
        case LocationType::BASEMENT:
            return "PF_Basement_Location";
        case LocationType::NONE:
            break;
    }
    // NONE, or a value without a case, ends here; PlaceTemplate then places nothing.
    return {};
}

void LocationService::Initialize() {
    const LocationType saved = Get<Core::Services::Saving::ISavingService>()
                                   ->GetPackage<LocationType>(SAVE_KEY, LocationType::STREET)
                                   ->Item();
    _borderData = Get<LocationBorderConfig>()->Find(saved);
    _currentLocation.SetValue(saved);
    engine::Log::Info("Location {0} loaded", saved);
    FirstLoad(saved, Get<engine::Lifetime>()->Token()).Forget();
}

engine::Task<void> LocationService::FirstLoad(LocationType location, engine::CancellationToken token) {
    // NoThrow turns cancellation into a status, so a lifetime that ends before the next frame
    // leaves nothing placed or announced.
    const engine::WaitStatus status = co_await engine::NextFrame(token).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;
    }
    PlaceTemplate(location);
    _locationLoaded.Raise(LocationLoadingPlace::Needs);
    Get<engine::SignalBus>()->Fire(Core::Signals::LocationLoadedSignal{});
}

void LocationService::LoadLocation(LocationType location, LocationLoadingPlace place, bool /*showCurtain*/) {
    // The guard sits only here: ChangeLocation, called directly, places even the current location
    // again.
    if (location == LocationType::NONE || location == _currentLocation.Value()) {
        return;
    }
    engine::Log::Info("Location {0} loading (no curtain yet)", location);
    ChangeLocation(location, place);
}

void LocationService::ChangeLocation(LocationType location, LocationLoadingPlace place) {
    // Read before SetValue overwrites it: going from STREET to MALL leaves STREET here.
    _previousLocation = _currentLocation.Value();
    _borderData = Get<LocationBorderConfig>()->Find(location);
    _currentLocation.SetValue(location);
    PlaceTemplate(location);
    _locationLoaded.Raise(place);
}

void LocationService::PlaceTemplate(LocationType location) {
    // The old instance goes before anything can fail, so a failed load leaves a null provider and
    // not the previous location's.
    ReleaseInstance();
    engine::Assets* assets = engine::Assets::TryCurrent();
    const std::string key = TemplateKey(location);
    if (!assets || key.empty()) {
        return;
    }
    try {
        engine::GameObject& instance =
            assets->Instantiate(assets->LoadTemplate(key), {}, Get<engine::DiContainer>().get());
        _instance.Reset(&instance);
        _objectsProvider.Reset(instance.GetComponentInChildren<LocationObjectsProvider>(true));
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "LocationService: " + key);
    }
}

LocationObjectsProvider* LocationService::CurrentObjectsProvider() const {
    return _objectsProvider.Get();
}

void LocationService::ReleaseInstance() {
    if (engine::GameObject* instance = _instance.Get()) {
        if (engine::Assets* assets = engine::Assets::TryCurrent()) {
            assets->ReleaseInstance(*instance);
        } else {
            // With no current Assets to take the instance back, the object is destroyed directly.
            engine::Object::Destroy(*instance);
        }
    }
    _instance.Reset();
    _objectsProvider.Reset();
}

void LocationService::Dispose() {
    ReleaseInstance();
}

}  // namespace game::GameLocations
