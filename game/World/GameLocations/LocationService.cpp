/*
 * Swaps one location instance for another as a coroutine and keeps the current location, its
 * border and the save in step. Initialize reads the save and starts the first load; later loads
 * come through LoadLocation, which turns requests away or hands them to Switch. Switch empties the
 * old state with UnloadCurrent, publishes the new values with SetLocation and builds the object
 * with Instantiate. The lifetime's token is checked after waits, so a switch cut short stops
 * before it publishes more.
 */
#include "game/World/GameLocations/LocationService.h"

#include <exception>

#include "engine/assets/Assets.h"
#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"
#include "engine/di/DiContainer.h"
#include "game/Core/Signals/LocationLoadedSignal.h"
#include "game/Hud/UI/Root/Screens/LoadingCurtainScreen/LoadingCurtainScreen.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"

namespace game::GameLocations {

namespace {

bool IsLocation(LocationType location) {
    switch (location) {
        case LocationType::STREET:
        case LocationType::BATHROOM:
        case LocationType::MALL:
        case LocationType::BASEMENT:
            return true;
        case LocationType::NONE:
            break;
    }
    // A stored number outside the enum matches no case and ends here as well, so it counts as no
    // location.
    return false;
}

// Clears the flag when the switch ends, however it ends (also after the service is gone).
class LoadingFlag {
public:
    explicit LoadingFlag(std::shared_ptr<bool> flag) : _flag(std::move(flag)) { *_flag = true; }
    ~LoadingFlag() { *_flag = false; }
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;

private:
    // Shared with the service, so the destructor can still write to it when a coroutine frame
    // outlives the service.
    std::shared_ptr<bool> _flag;
};

}  // namespace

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
    return {};
}

void LocationService::Initialize() {
    // Must be set before StartUp, because SetLocation writes through it without a null check.
    _savedLocation = Get<Core::Services::Saving::ISavingService>()->GetPackage<LocationType>(
        CURRENT_LOCATION, DEFAULT_LOCATION);
    LocationType saved = _savedLocation->Item();
    // Without this replacement a saved NONE would reach LoadLocation, which returns at once for
    // it, and the game would start with no location.
    if (!IsLocation(saved)) {
        engine::Log::Warning(
            "LocationService: the saved location {0} is none of the locations; {1} is loaded", saved,
            DEFAULT_LOCATION);
        saved = DEFAULT_LOCATION;
    }
    StartUp(saved, Get<engine::Lifetime>()->Token()).Forget();
}

engine::Task<void> LocationService::StartUp(LocationType saved, engine::CancellationToken token) {
    // This wait covers the offer step too, so the signal comes after the offer has ended, not
    // straight after LocationLoaded.
    co_await LoadLocation(saved, LocationLoadingPlace::Needs, false);
    if (token.IsCancellationRequested()) {
        co_return;
    }
    Get<engine::SignalBus>()->Fire(Core::Signals::LocationLoadedSignal{});
}

engine::Task<void> LocationService::LoadLocation(LocationType location, LocationLoadingPlace place,
                                                 bool showLoadingCurtain) {
    // A finished task does not prove that the location stands. SetLocation runs before the
    // template is loaded, so asking for BATHROOM while BATHROOM is still loading returns here
    // silently, whereas asking for STREET at that moment gets the warning below.
    if (location == LocationType::NONE || location == _currentLocation.Value()) {
        return engine::Task<void>::Completed();
    }
    if (*_loading) {
        engine::Log::Warning("LocationService: {0} refused, a location switch is running", location);
        return engine::Task<void>::Completed();
    }
    return Switch(location, place, showLoadingCurtain, Get<engine::Lifetime>()->Token());
}

engine::Task<void> LocationService::Switch(LocationType location, LocationLoadingPlace place,
                                           bool showLoadingCurtain, engine::CancellationToken token) {
    // Lives as long as the coroutine, so requests for another location are refused until the offer
    // step ends, even though LocationLoaded was raised earlier.
    const LoadingFlag loading(_loading);
    if (showLoadingCurtain) {
        ShowCurtain(location);
        const engine::WaitStatus waited = co_await engine::Delay(CURTAIN_SECONDS, token).NoThrow();
        // Cancelled before anything changed: the old instance, the current value and the save are
        // as they were.
        if (waited != engine::WaitStatus::Completed) {
            co_return;
        }
    }
    engine::Log::Info("Location {0} loading (from {1})", location, _currentLocation.Value());
    // Raised before the unload, so handlers can still reach the old instance and read the old
    // CurrentLocation.
    _locationLoadingStarted.Raise(LocationSwitchData{_currentLocation.Value(), location});
    // UnloadCurrent clears _instance, so this copy is kept to see when the old object is really
    // destroyed.
    const engine::Ref<engine::GameObject> old = _instance;
    UnloadCurrent();

    // Comes before Instantiate, so code that runs while the template is instantiated reads the new
    // location and border.
    SetLocation(location);
    engine::GameObject* instance = co_await Instantiate(location, token);
    // STREET itself gets no second try. When MALL fails after BATHROOM, SetLocation has run twice:
    // the current location is STREET, the previous one is MALL, not BATHROOM, and the save holds
    // STREET.
    if (!instance && location != DEFAULT_LOCATION && !token.IsCancellationRequested()) {
        engine::Log::Error("LocationService: {0} could not be loaded; {1} is loaded instead", location,
                           DEFAULT_LOCATION);
        SetLocation(DEFAULT_LOCATION);
        instance = co_await Instantiate(DEFAULT_LOCATION, token);
    }
    // The old location's objects save their poses, stamped with the location left, when they are
    // destroyed at the end of a frame: that must come before LocationLoaded, however fast the load was.
    while (old.IsAlive() && !token.IsCancellationRequested()) {
        const engine::WaitStatus waited = co_await engine::NextFrame(token).NoThrow();
        if (waited != engine::WaitStatus::Completed) {
            break;
        }
    }
    if (token.IsCancellationRequested()) {
        co_return;
    }
    // Both references are set before LocationLoaded is raised, because its handlers read them;
    // after a double failure both are null.
    _instance.Reset(instance);
    _objectsProvider.Reset(instance ? instance->GetComponent<LocationObjectsProvider>() : nullptr);
    if (instance && !_objectsProvider) {
        engine::Log::Error("LocationService: {0} has no LocationObjectsProvider on its root",
                           instance->Name());
    }
    engine::Log::Info("Location {0} loaded ({1})", _currentLocation.Value(), place);
    _locationLoaded.Raise(place);

    // The location already stands here, so a failing offer is logged and does not fail the switch.
    // Cancellation is rethrown, which also keeps StartUp from firing its signal.
    if (const auto& offers = Get<engine::Optional<OffersSystem::IOfferPresentingService>>()) {
        try {
            OffersSystem::Placement placement;
            placement.OfferPlacement = LOCATION_CHANGE_PLACEMENT;
            engine::Task<bool> offer = offers->ShowOfferAt(std::move(placement));
            const bool presented = co_await offer;
            (void)presented;
        } catch (const engine::OperationCanceled&) {
            throw;
        } catch (const std::exception& error) {
            engine::Log::Exception(error, "LocationService: offer at LocationChange");
        }
    }
}

// Failure costs only the curtain: with no navigator, or when the push throws, Switch still waits
// its 0.25 s and goes on.
void LocationService::ShowCurtain(LocationType location) {
    const auto& navigator = Get<engine::Optional<CurtainNavigator>>();
    if (!navigator) {
        return;
    }
    try {
        navigator->Push<UI::Root::Screens::LoadingCurtainScreen>(
            UI::Root::Screens::LoadingCurtainScreen::BindPlacement(ToString(location)));
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "LocationService: the loading curtain");
    }
}

void LocationService::SetLocation(LocationType location) {
    // The border and the previous location are set before SetValue, because observers run inside
    // that call and read both. The previous value must also be copied before it is overwritten.
    _borderData = Get<LocationBorderConfig>()->Find(location);
    _previousLocation = _currentLocation.Value();
    _currentLocation.SetValue(location);
    _savedLocation->SetItem(location);
}

engine::Task<engine::GameObject*> LocationService::Instantiate(LocationType location,
                                                               engine::CancellationToken token) {
    const std::string key = TemplateKey(location);
    std::exception_ptr failure;
    try {
        // A template that does not load would be retried by the assets service for good: checked first.
        // The template stays loaded while it is held, so the container's load reads it again from memory.
        const std::shared_ptr<engine::Template> checked = engine::Assets::Current().LoadTemplate(key);
        std::shared_ptr<LocationContainer> container =
            co_await Get<Core::Services::Assets::IAssetsService>()
                ->GetContainer<engine::AssetReference, engine::Template>(key);
        // The container stays in a local until this check, so a cancelled load does not write to
        // the service's members.
        if (token.IsCancellationRequested()) {
            co_return nullptr;
        }
        _container = std::move(container);
        if (!_container) {
            // Thrown into the catch below, so a wrong asset type is logged and cleaned up like a
            // failed load.
            throw std::runtime_error("the asset of " + key + " is not a template");
        }
        engine::Ref<engine::GameObject> instance =
            co_await _container->CreateInstance(Get<engine::DiContainer>().get(), nullptr);
        if (token.IsCancellationRequested()) {
            co_return nullptr;
        }
        co_return instance.Get();
    } catch (const engine::OperationCanceled&) {
        throw;
    } catch (...) {
        // Kept for after the try block, where cancellation is checked first: a failure after the
        // lifetime has ended is neither logged nor followed by a release here.
        failure = std::current_exception();
    }
    if (token.IsCancellationRequested()) {
        co_return nullptr;
    }
    engine::Log::Exception(failure, "LocationService: " + key);
    // Leaves no container behind, so the fallback load of STREET starts from an empty state.
    ReleaseContainer();
    co_return nullptr;
}

// The instance goes back before its container is released, since the container is what releases
// it. With nothing loaded every step is skipped or harmless, so the first switch and Dispose can
// call it too.
void LocationService::UnloadCurrent() {
    engine::GameObject* instance = _instance.Get();
    if (instance && _container) {
        _container->ReleaseInstance(*instance);
    } else if (instance) {
        engine::Object::Destroy(*instance);
    }
    ReleaseContainer();
    _instance.Reset();
    _objectsProvider.Reset();
}

void LocationService::ReleaseContainer() {
    if (_container) {
        Get<Core::Services::Assets::IAssetsService>()->ReleaseContainer(*_container);
        // Emptying the pointer makes a second call do nothing.
        _container.reset();
    }
}

// Null from the unload until the new instance is stored, so observers of CurrentLocation get null
// here during a switch.
engine::Transform* LocationService::GetLocationTransform() const {
    engine::GameObject* instance = _instance.Get();
    return instance ? &instance->GetTransform() : nullptr;
}

void LocationService::Dispose() {
    UnloadCurrent();
}

}  // namespace game::GameLocations
