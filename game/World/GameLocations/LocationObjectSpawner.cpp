/*
 * Builds a location's objects during the spawner's Awake, in two passes that share the Build
 * helper. The first pass walks the spawn points placed in the template; the second walks the saved
 * records of the current location and adds what the first did not build. A set of built ids links
 * the passes, so no id from the first is built again by the second. Build instantiates the
 * template, gives the object its id before it awakes and remembers it in _spawned.
 */
#include "game/World/GameLocations/LocationObjectSpawner.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/di/DiContainer.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::GameLocations {

void ObjectSpawnData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Id));
    v(ENGINE_FIELD(ObjectType));
    v(ENGINE_FIELD(SpawnPoint), engine::Required);
}

void StatableObjectSpawnPoint::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(SpawnData));
}

void LocationObjectSpawner::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_objectsToSpawn));
    v(ENGINE_FIELD(_parentContainer), engine::Required);
}

void LocationObjectSpawner::Awake() {
    ObjectsRestore::IObjectsRestoreService& restore = *Get<ObjectsRestore::IObjectsRestoreService>();
    ISavePositionService& poses = *Get<ISavePositionService>();
    // The location value changes before the new location's objects exist, so here it already names
    // the location being built.
    const LocationType here = Get<ILocationService>()->CurrentLocation().Value();
    // Has to run before the ItemProcessing checks below, so that an id released now is built in
    // this same pass.
    restore.TryRestoreObjects();

    std::unordered_set<std::string> spawned;
    for (const engine::Ref<StatableObjectSpawnPoint>& ref : _objectsToSpawn) {
        const StatableObjectSpawnPoint* point = ref.Get();
        if (!point) {
            continue;
        }
        const ObjectSpawnData& data = point->SpawnData;
        if (restore.ItemProcessing(data.Id)) {
            continue;
        }
        const SavePositionData* record = poses.GetSavePositionData(data.Id);
        // An object carried elsewhere must not reappear at its old point: a crate recorded in
        // BATHROOM is skipped while STREET is built. Without a record, the object is built at its
        // point.
        if (record && record->locationType != here) {
            continue;
        }
        engine::Transform* at = data.SpawnPoint.Get();
        // Without a separate spawn transform, the point's own transform serves as parent and pose.
        if (!at) {
            at = &const_cast<StatableObjectSpawnPoint*>(point)->GetTransform();
        }
        if (engine::GameObject* object = Build(data.ObjectType, data.Id, *at)) {
            object->GetTransform().SetPosition(at->Position());
            object->GetTransform().SetRotation(at->Rotation());
            // Noted for the second pass: an object that has a spawn point here and also a record
            // for this location would otherwise be built twice.
            spawned.insert(data.Id);
        }
    }

    engine::Transform* container = _parentContainer ? _parentContainer.Get() : &GetTransform();
    for (const std::string& id : poses.FindAllIdForLocation(here)) {
        if (restore.ItemProcessing(id) || spawned.count(id) > 0) {
            continue;
        }
        // The template is checked here as well as in Build, so such records are passed over
        // without the warning that a spawn point's object would log.
        const SavePositionData* record = poses.GetSavePositionData(id);
        // Records of objects without a statable part (Blank), or of kinds without a template (objects the
        // template places itself), build nothing.
        if (!record || record->objectType == InteractableObjectsBase::ObjectType::Blank ||
            Get<InteractableObjectsBase::IStatableObjectRepository>()
                ->GetObjectData(record->objectType)
                .Object.IsEmpty()) {
            continue;
        }
        if (engine::GameObject* object = Build(record->objectType, id, *container)) {
            // A provisional place; the saved pose replaces it once the object starts.
            object->GetTransform().SetPosition(container->Position());
        }
    }
}

engine::GameObject* LocationObjectSpawner::Build(InteractableObjectsBase::ObjectType type,
                                                 const std::string& id, engine::Transform& parent) {
    const InteractableObjectsBase::StatableObjectData& data =
        Get<InteractableObjectsBase::IStatableObjectRepository>()->GetObjectData(type);
    if (data.Object.IsEmpty()) {
        engine::Log::Warning("LocationObjectSpawner: {0} ({1}) has no template and is not built", id, type);
        return nullptr;
    }
    engine::InstantiateParams params;
    params.parent = &parent;
    // The id is set before Awake so that components can already rely on it there. It is captured
    // by reference, so the callback must run before SpawnTemplate returns.
    params.beforeAwake = [&id](engine::GameObject& root) {
        std::string name = root.Name();
        // Cuts from the last marker to the end of the name: "PF_Crate(Clone)" becomes "PF_Crate".
        // A name without the marker is kept.
        const std::size_t clone = name.rfind(CLONE_NAME_MODIFIER);
        if (clone != std::string::npos) {
            name.erase(clone);
            root.SetName(name);
        }
        if (auto* statable = root.GetComponent<InteractableObjectsBase::StatableObject>()) {
            statable->SetID(id);
        }
    };
    engine::GameObject* object =
        InteractableObjectsBase::SpawnTemplate(data.Object.Key(), params, Get<engine::DiContainer>().get());
    // Failed builds are left out, so Spawned() gets no null entry from here.
    if (object) {
        _spawned.emplace_back(object);
    }
    return object;
}

}  // namespace game::GameLocations

ENGINE_REGISTER_COMPONENT(game::GameLocations::StatableObjectSpawnPoint);
ENGINE_REGISTER_COMPONENT(game::GameLocations::LocationObjectSpawner);
