#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TemplateName.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Locations/Market/FruitArea/FruitShelvingSaveData.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine
namespace game::GameLocations {
class ObjectPositionSavable;
}
namespace game::InteractableObjectsBase {
class StatableObject;
}
namespace game::Locations::Market::SecurityCamera {
class CameraProps;
}

namespace game::Locations::Market::FruitArea {

// One slot of the shelf: the template of its object and where it lies.
struct FruitShelvingItem {
    ENGINE_TYPE_NAME(FruitShelvingItem)

    engine::TemplateName Statable;
    engine::Ref<engine::Transform> SpawnPoint;

    ENGINE_FIELDS(FruitShelvingItem);
};

// The market's fruit shelf under the security camera. While the camera works the shelf is stocked in
// full on every load and its objects are locked; once the camera is broken they are free, and an object
// taken from the shelf gets an id of its own ("MARKET_<kind>_<n>") and is saved like any world object.
// Later loads with the camera still broken put back only the kinds not taken.
class FruitShelving final
    : public engine::Component,
      public engine::Uses<engine::DiContainer, Cat::PropsInteraction::IRigidbodyConnectorService,
                          Core::Services::Saving::ISavingService> {
public:
    ENGINE_COMPONENT(FruitShelving)
    ENGINE_FIELDS(FruitShelving);

    static inline const Core::Services::Saving::SaveKey<FruitShelvingSaveData> SAVE_KEY{"FruitShelvingSaves"};
    static constexpr const char* ID_MODIFIER = "MARKET";

    void Awake() override;
    void OnDestroy() override;

    const FruitShelvingSaveData& Model() const noexcept { return _model; }
    // The objects lying on the shelf now.
    std::vector<InteractableObjectsBase::StatableObject*> Items() const;

private:
    struct OnShelf {
        engine::Ref<engine::Rigidbody> body;
        engine::Ref<InteractableObjectsBase::StatableObject> statable;
        engine::Ref<GameLocations::ObjectPositionSavable> savable;
    };

    void LoadSaves();
    void Save();
    void OnInitialized(bool areaState) { Setup(areaState).Forget(); }
    engine::Task<> Setup(bool areaState);
    void SpawnFruit(const FruitShelvingItem& slot);
    void HandleFruitPicked(engine::Rigidbody* body);
    void UnlockFruits();
    bool IsNotPicked(const std::string& name) const;
    void AddNotPicked(const std::string& name);

    std::vector<FruitShelvingItem> _shelvingItems;
    engine::Ref<SecurityCamera::CameraProps> _cameraProps;

    std::shared_ptr<Core::Services::Saving::ISaveContainer<FruitShelvingSaveData>> _saveContainer;
    FruitShelvingSaveData _model;
    std::vector<OnShelf> _items;
    engine::EventHandle _initializedHandle;
    engine::EventHandle _disableHandle;
    engine::EventHandle _pickedHandle;
    bool _listeningInitialized = false;
    bool _listeningDisable = false;
};

}  // namespace game::Locations::Market::FruitArea
