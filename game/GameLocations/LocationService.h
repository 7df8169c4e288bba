#pragma once

#include <memory>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/SignalBus.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/GameLocations/ILocationService.h"
#include "game/GameLocations/LocationBorderConfig.h"

namespace game::GameLocations {

// Stand-in until the locations exist: it reads the saved location ("currentLocation", default STREET),
// takes its border row, has no location template to load, and on the frame after it starts raises
// LocationLoaded (Needs) and fires LocationLoadedSignal once.
class LocationService final : public ILocationService,
                              public engine::IInitializable,
                              public engine::IDisposable {
    ENGINE_TYPE_NAME(LocationService)

public:
    static constexpr const char* SAVE_KEY = "currentLocation";

    using Inject = engine::Deps<engine::SignalBus, Core::Services::Saving::ISavingService, LocationBorderConfig>;
    LocationService(std::shared_ptr<engine::SignalBus> signalBus,
                    std::shared_ptr<Core::Services::Saving::ISavingService> savingService,
                    std::shared_ptr<LocationBorderConfig> borders);

    void Initialize() override;
    void Dispose() override;
    const engine::IReadOnlyReactiveProperty<LocationType>& CurrentLocation() const override {
        return _currentLocation.AsReadOnly();
    }
    engine::Event<LocationLoadingPlace>& LocationLoaded() override { return _locationLoaded; }
    LocationObjectsProvider* CurrentObjectsProvider() const override { return nullptr; }
    LocationType PreviousLocation() const override { return _previousLocation; }
    bool CanBeChanged() const override { return _canBeChanged; }
    void SetCanBeChanged(bool value) override { _canBeChanged = value; }
    const ConnectorBorderData& BorderData() const override { return _borderData; }

private:
    std::shared_ptr<engine::SignalBus> _signalBus;
    std::shared_ptr<Core::Services::Saving::ISavingService> _savingService;
    std::shared_ptr<LocationBorderConfig> _borders;
    engine::ReactiveProperty<LocationType> _currentLocation{LocationType::NONE};
    engine::Event<LocationLoadingPlace> _locationLoaded;
    LocationType _previousLocation = LocationType::NONE;
    ConnectorBorderData _borderData;
    bool _canBeChanged = true;
    engine::CancellationTokenSource _lifetime;
};

}  // namespace game::GameLocations
