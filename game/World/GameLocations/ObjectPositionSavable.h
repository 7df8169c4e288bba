#pragma once

#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "game/Monetisation/Customization/CustomizationService.h"
#include "game/World/GameLocations/ISavePositionService.h"
#include "game/World/InteractableObjectsBase/IControlDestroy.h"
#include "game/World/InteractableObjectsBase/IEffectAppliersService.h"
#include "game/World/InteractableObjectsBase/IStateApplierService.h"
#include "game/World/InteractableObjectsBase/Repositories.h"

namespace engine {
class Collider;
class Collision;
class Rigidbody;
}  // namespace engine

namespace game::InteractableObjectsBase {
class StatableObject;
}

namespace game::GameLocations {

// Keeps a movable object's pose and state across location switches and restarts: when it starts it takes
// its saved pose and state (a temporary state that ran out while the player was away becomes its
// after-state); it saves when the app is paused, loses the focus or quits, when it lands on the
// environment, and when it is destroyed, unless the destruction is controlled (used up or taken away),
// which removes the record. An empty id turns all of it off. The variants below say where the id and
// the statable part come from.
class ObjectPositionSavable
    : public engine::Component,
      public InteractableObjectsBase::IControlDestroy,
      public engine::Uses<ISavePositionService, InteractableObjectsBase::IPersistentStatesRepository,
                          InteractableObjectsBase::IStateApplierService,
                          InteractableObjectsBase::IEffectAppliersService,
                          engine::Optional<Customization::ICustomizationService>> {
public:
    ENGINE_COMPONENT(ObjectPositionSavable)
    ENGINE_FIELDS(ObjectPositionSavable);

    static constexpr const char* GROUND_LAYER_NAME = "EnvironmentCollider";

    const std::string& Id() const noexcept { return _id; }
    void UpdateID(std::string id) { _id = std::move(id); }
    // Gives an object that started without an id (a shelf's stock) its id at run time: from now on it
    // saves under it like any saved object.
    void StartSavingAs(std::string id);
    void SetControlDestroy(bool value) override { _isControlDestroy = value; }
    bool IsControlDestroy() const noexcept { return _isControlDestroy; }
    // Writes the object's pose and state into the service.
    void SaveObjectData();

    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

protected:
    // Where the variant fixes its id and statable part, before anything else of the start; false stops
    // the start there.
    virtual bool Prepare() { return true; }
    InteractableObjectsBase::StatableObject* Statable() const;
    void SetStatable(InteractableObjectsBase::StatableObject* statable);
    void SetBody(engine::Rigidbody* rigidbody, engine::Collider* collider);

    std::string _id;

private:
    void RestoreState(const SavePositionData& record);
    engine::Task<void> Settle(engine::Vector3 target, engine::Vector3 start);
    void OnCollision(const engine::Collision& collision);
    engine::Collider* ObjectCollider() const;
    engine::Rigidbody* ObjectRigidbody() const;

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<InteractableObjectsBase::StatableObject> _statable;
    bool _isControlDestroy = false;
    bool _isObjectDestroyed = false;
    bool _started = false;
    engine::EventHandle _collisionHandle;
};

// The id is set in the editor (`_savableId`); no statable part.
class TemplateObjectPositionSavable : public ObjectPositionSavable {
public:
    ENGINE_COMPONENT(TemplateObjectPositionSavable)
    ENGINE_FIELDS(TemplateObjectPositionSavable);

protected:
    bool Prepare() override {
        _id = _savableId;
        return true;
    }

    std::string _savableId;
};

// A world customisation item: `_savableId` names its CustomizationItemType; an item already found removes
// its own object when it starts and does nothing else.
class CustomizationObjectPositionSavable final : public TemplateObjectPositionSavable {
public:
    ENGINE_COMPONENT(CustomizationObjectPositionSavable)

protected:
    bool Prepare() override;
};

// The id is the one the spawner gave the object's statable part (`_statableObject`).
class SpawningObjectPositionSavable final : public ObjectPositionSavable {
public:
    ENGINE_COMPONENT(SpawningObjectPositionSavable)
    ENGINE_FIELDS(SpawningObjectPositionSavable);

protected:
    bool Prepare() override;

private:
    engine::Ref<InteractableObjectsBase::StatableObject> _statableObject;
};

// What RuntimeObjectPositionSavable::SetupData takes.
struct RuntimeObjectPositionSavableSetup {
    std::string id;
    InteractableObjectsBase::StatableObject* statableObject = nullptr;
    engine::Rigidbody* rigidbody = nullptr;
    engine::Collider* collider = nullptr;
};

// Set up by code for an object made at run time.
class RuntimeObjectPositionSavable final : public ObjectPositionSavable {
public:
    ENGINE_COMPONENT(RuntimeObjectPositionSavable)

    // Stores the parts and gives the statable part the id.
    void SetupData(const RuntimeObjectPositionSavableSetup& setup);
};

}  // namespace game::GameLocations
