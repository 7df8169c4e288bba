#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetReference.h"
#include "engine/assets/Template.h"
#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Id.h"
#include "engine/di/Optional.h"
#include "engine/di/SignalBus.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Assets/AssetContainer.h"
#include "game/Core/Services/Assets/IAssetsService.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Monetisation/OffersSystem/IOfferPresentingService.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/LocationBorderConfig.h"
#include "game/World/GameLocations/UnsetReactiveProperty.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine {
class DiContainer;
class GameObject;
}  // namespace engine

namespace game::GameLocations {

// Owns which location is current. At start it loads the saved location ("currentLocation", default
// STREET) without the curtain and then fires LocationLoadedSignal once. A switch: the curtain and its
// 0.25 s, LocationLoadingStarted, the old instance released, the border row, PreviousLocation,
// CurrentLocation (its observers run before the new location exists), the save, the template
// instantiated through the scene container, LocationLoaded, the "LocationChange" offer.
//
// A template that cannot be loaded or instantiated is logged and STREET is loaded in its place; if that
// fails too, LocationLoaded is still raised (with no provider), so that the curtain goes and start-up
// ends. A saved value that names none of the four locations loads STREET.
class LocationService final
    : public ILocationService,
      public engine::IInitializable,
      public engine::IDisposable,
      public engine::Uses<
          engine::SignalBus, Core::Services::Saving::ISavingService, Core::Services::Assets::IAssetsService,
          LocationBorderConfig, engine::DiContainer, engine::Lifetime,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator,
                                      Core::NavigatorUtils::NavigatorsID::GameHorizontalAlertNavigator>>,
          engine::Optional<OffersSystem::IOfferPresentingService>> {
    ENGINE_TYPE_NAME(LocationService)

public:
    using CurtainNavigator = engine::Id<Navigation::Stack::StackNavigator,
                                        Core::NavigatorUtils::NavigatorsID::GameHorizontalAlertNavigator>;
    using LocationContainer =
        Core::Services::Assets::AssetContainer<engine::AssetReference, engine::Template>;

    static inline const Core::Services::Saving::SaveKey<LocationType> CURRENT_LOCATION{"currentLocation"};
    static constexpr LocationType DEFAULT_LOCATION = LocationType::STREET;
    static constexpr const char* LOCATION_CHANGE_PLACEMENT = "LocationChange";
    // The curtain fades in over the same time.
    static constexpr float CURTAIN_SECONDS = 0.25f;

    // "PF_Street_Location" for STREET, and so on; empty for NONE.
    static std::string TemplateKey(LocationType location);

    void Initialize() override;
    void Dispose() override;

    engine::Event<LocationLoadingPlace>& LocationLoaded() override { return _locationLoaded; }
    engine::Event<LocationSwitchData>& LocationLoadingStarted() override { return _locationLoadingStarted; }
    const engine::IReadOnlyReactiveProperty<LocationType>& CurrentLocation() const override {
        return _currentLocation.AsReadOnly();
    }
    bool CanBeChanged() const override { return _canBeChanged; }
    void SetCanBeChanged(bool value) override { _canBeChanged = value; }
    engine::Task<void> LoadLocation(LocationType location, LocationLoadingPlace place,
                                    bool showLoadingCurtain) override;
    engine::Transform* GetLocationTransform() const override;
    LocationObjectsProvider* CurrentObjectsProvider() const override { return _objectsProvider.Get(); }
    const ConnectorBorderData& BorderData() const override { return _borderData; }
    LocationType PreviousLocation() const override { return _previousLocation; }

    // True while a switch runs.
    bool IsLoading() const noexcept { return *_loading; }

private:
    engine::Task<void> StartUp(LocationType saved, engine::CancellationToken token);
    engine::Task<void> Switch(LocationType location, LocationLoadingPlace place, bool showLoadingCurtain,
                              engine::CancellationToken token);
    void ShowCurtain(LocationType location);
    void UnloadCurrent();
    void SetLocation(LocationType location);
    // The instance of `location`'s template, or null (logged) when it cannot be made.
    engine::Task<engine::GameObject*> Instantiate(LocationType location, engine::CancellationToken token);
    void ReleaseContainer();

    UnsetReactiveProperty<LocationType> _currentLocation{LocationType::NONE};
    engine::Event<LocationLoadingPlace> _locationLoaded;
    engine::Event<LocationSwitchData> _locationLoadingStarted;
    LocationType _previousLocation = LocationType::NONE;
    ConnectorBorderData _borderData;
    bool _canBeChanged = true;
    std::shared_ptr<bool> _loading = std::make_shared<bool>(false);
    std::shared_ptr<Core::Services::Saving::ISaveContainer<LocationType>> _savedLocation;
    std::shared_ptr<LocationContainer> _container;
    engine::Ref<engine::GameObject> _instance;
    engine::Ref<LocationObjectsProvider> _objectsProvider;
};

}  // namespace game::GameLocations
