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

namespace game::GameLocations {

// Stand-in until the locations exist: it reads the saved location ("currentLocation", default STREET),
// has no location template to load, and fires LocationLoadedSignal once, on the frame after it starts.
class LocationService final : public ILocationService,
                              public engine::IInitializable,
                              public engine::IDisposable {
    ENGINE_TYPE_NAME(LocationService)

public:
    static constexpr const char* SAVE_KEY = "currentLocation";

    using Inject = engine::Deps<engine::SignalBus, Core::Services::Saving::ISavingService>;
    LocationService(std::shared_ptr<engine::SignalBus> signalBus,
                    std::shared_ptr<Core::Services::Saving::ISavingService> savingService);

    void Initialize() override;
    void Dispose() override;
    const engine::IReadOnlyReactiveProperty<LocationType>& CurrentLocation() const override {
        return _currentLocation.AsReadOnly();
    }

private:
    std::shared_ptr<engine::SignalBus> _signalBus;
    std::shared_ptr<Core::Services::Saving::ISavingService> _savingService;
    engine::ReactiveProperty<LocationType> _currentLocation{LocationType::NONE};
    engine::CancellationTokenSource _lifetime;
};

}  // namespace game::GameLocations
