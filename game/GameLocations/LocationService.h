#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalBus.h"
#include "engine/di/Uses.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/GameLocations/ILocationService.h"
#include "game/GameLocations/LocationBorderConfig.h"

namespace engine {
class DiContainer;
class GameObject;
}  // namespace engine

namespace game::GameLocations {

// Stand-in until the locations exist: it reads the saved location ("currentLocation", default STREET),
// takes its border row and, on the frame after it starts, places the location's template
// ("PF_Street_Location"...) injected by the scene container, raises LocationLoaded (Needs) and fires
// LocationLoadedSignal once. A template that cannot be loaded is logged; the location then has no
// objects provider.
class LocationService final
    : public ILocationService,
      public engine::IInitializable,
      public engine::IDisposable,
      public engine::Uses<engine::SignalBus, Core::Services::Saving::ISavingService, LocationBorderConfig,
                          engine::DiContainer, engine::Lifetime> {
    ENGINE_TYPE_NAME(LocationService)

public:
    static constexpr const char* SAVE_KEY = "currentLocation";

    // "PF_Street_Location" for STREET, and so on.
    static std::string TemplateKey(LocationType location);

    void Initialize() override;
    void Dispose() override;
    const engine::IReadOnlyReactiveProperty<LocationType>& CurrentLocation() const override {
        return _currentLocation.AsReadOnly();
    }
    engine::Event<LocationLoadingPlace>& LocationLoaded() override { return _locationLoaded; }
    LocationObjectsProvider* CurrentObjectsProvider() const override;
    LocationType PreviousLocation() const override { return _previousLocation; }
    bool CanBeChanged() const override { return _canBeChanged; }
    void SetCanBeChanged(bool value) override { _canBeChanged = value; }
    const ConnectorBorderData& BorderData() const override { return _borderData; }
    // Stand-in until the locations load behind the curtain: the switch happens at once, no curtain.
    void LoadLocation(LocationType location, LocationLoadingPlace place, bool showCurtain) override;

    // Leaves the current location for `location` at once: the old instance goes, the new one is placed
    // and LocationLoaded is raised with `place`.
    void ChangeLocation(LocationType location, LocationLoadingPlace place);

private:
    void PlaceTemplate(LocationType location);
    void ReleaseInstance();
    engine::Task<void> FirstLoad(LocationType location, engine::CancellationToken token);

    engine::ReactiveProperty<LocationType> _currentLocation{LocationType::NONE};
    engine::Event<LocationLoadingPlace> _locationLoaded;
    LocationType _previousLocation = LocationType::NONE;
    ConnectorBorderData _borderData;
    bool _canBeChanged = true;
    engine::Ref<engine::GameObject> _instance;
    engine::Ref<LocationObjectsProvider> _objectsProvider;
};

}  // namespace game::GameLocations
