#pragma once

#include <memory>

#include "engine/core/EventHandle.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/ISavePositionService.h"

namespace game::GameLocations {

// Keeps the saved poses in the package "SavingPositionDataKey" (re-encoded at every change) and the time
// of the last save in "ExitTime". During a switch, records are stamped with the location being left
// until the new one has loaded. A package text that cannot be decoded starts an empty model (logged).
class SavePositionService final
    : public ISavePositionService,
      public engine::IInitializable,
      public engine::IDisposable,
      public engine::Uses<Core::Services::Saving::ISavingService, ILocationService> {
    ENGINE_TYPE_NAME(SavePositionService)

public:
    static inline const Core::Services::Saving::SaveKey<std::string> SAVING_POSITION_DATA_KEY{
        "SavingPositionDataKey"};
    static inline const Core::Services::Saving::SaveKey<engine::DateTime> EXIT_TIME_KEY{"ExitTime"};

    SavePositionService();

    void Initialize() override;
    void Dispose() override;

    const SavePositionData* GetSavePositionData(const std::string& id) const override;
    void SaveObjectData(const std::string& id, InteractableObjectsBase::ObjectType type,
                        const engine::Vector3& position, const engine::Vector3& eulerAngle,
                        float stateDuration, InteractableObjectsBase::StateType stateType,
                        InteractableObjectsBase::EffectType effect) override;
    void RemovePositionAndEulerAngle(const std::string& id) override;
    std::vector<std::string> FindAllIdForLocation(LocationType location) const override;
    engine::DateTime LastExitTime() const override;

    const SavePositionModel& Model() const noexcept { return _model; }

private:
    void OnLoadingStarted(const LocationSwitchData& data);
    void OnLoaded(LocationLoadingPlace place);
    void Store();

    std::shared_ptr<Core::Services::Saving::ISaveContainer<std::string>> _package;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<engine::DateTime>> _exitTime;
    SavePositionModel _model;
    LocationType _currentLocationType = LocationType::NONE;
    LocationType _nextLocationType = LocationType::NONE;
    engine::EventHandle _startedHandle;
    engine::EventHandle _loadedHandle;
};

}  // namespace game::GameLocations
