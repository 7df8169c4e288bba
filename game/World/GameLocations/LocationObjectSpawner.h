#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/Uses.h"
#include "engine/json/FieldVisitor.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/ISavePositionService.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"
#include "game/World/InteractableObjectsBase/ObjectTypes.h"
#include "game/World/InteractableObjectsBase/Repositories.h"

namespace engine {
class DiContainer;
class GameObject;
}  // namespace engine

namespace game::GameLocations {

// One object a location builds: its id, its kind and where it stands.
struct ObjectSpawnData {
    std::string Id;
    InteractableObjectsBase::ObjectType ObjectType = InteractableObjectsBase::ObjectType::Blank;
    engine::Ref<engine::Transform> SpawnPoint;

    ENGINE_FIELDS(ObjectSpawnData);
};

// A place in a location template where the spawner builds an object.
class StatableObjectSpawnPoint final : public engine::Component {
    ENGINE_COMPONENT(StatableObjectSpawnPoint)

public:
    ObjectSpawnData SpawnData;

    ENGINE_FIELDS(StatableObjectSpawnPoint);
};

// Builds a location's world objects while its template is instantiated: first the restore service
// releases the objects whose time has come; then each spawn point's object, unless its id is still used
// up or its saved record lies in another location; then the objects whose records say they belong here
// but have no spawn point here (carried in, or made at run time), under the parent container. The saved
// poses are taken by each object's savable when it starts. A kind without a template is skipped with a
// warning.
class LocationObjectSpawner final
    : public engine::Component,
      public engine::Uses<InteractableObjectsBase::IStatableObjectRepository,
                          ObjectsRestore::IObjectsRestoreService, engine::DiContainer, ISavePositionService,
                          ILocationService> {
public:
    ENGINE_COMPONENT(LocationObjectSpawner)
    ENGINE_FIELDS(LocationObjectSpawner);

    static constexpr const char* CLONE_NAME_MODIFIER = "(Clone)";

    void Awake() override;

    // The objects built, in order.
    const std::vector<engine::Ref<engine::GameObject>>& Spawned() const noexcept { return _spawned; }

private:
    engine::GameObject* Build(InteractableObjectsBase::ObjectType type, const std::string& id,
                              engine::Transform& parent);

    std::vector<engine::Ref<StatableObjectSpawnPoint>> _objectsToSpawn;
    engine::Ref<engine::Transform> _parentContainer;
    std::vector<engine::Ref<engine::GameObject>> _spawned;
};

}  // namespace game::GameLocations
