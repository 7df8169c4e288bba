/*
 * Changes a prop's state by looking up what its kind supports and pushing the result into the
 * prop. Burned takes a separate path: the prop is reported for restoring, replaced by coal and
 * destroyed. Other states need an entry in the prop catalogue, while the shared state settings
 * decide whether a timer runs. That timer later calls ApplyByType again with the follow-up state.
 */
#include "game/World/InteractableObjectsBase/StateApplierService.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "game/World/InteractableObjectsBase/DestroyControlled.h"
#include "game/World/InteractableObjectsBase/IObjectsRestoreService.h"
#include "game/World/InteractableObjectsBase/LeftBehindParent.h"
#include "game/World/InteractableObjectsBase/Repositories.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"
#include "game/World/InteractableObjectsBase/TemplateSpawner.h"

namespace game::InteractableObjectsBase {

void StateApplierService::Burn(StatableObject& target) {
    // Without an id the restore service has nothing to find the object by, so it is not told.
    if (!target.Id().empty()) {
        Get<ObjectsRestore::IObjectsRestoreService>()->ProcessObject(ObjectsRestore::ObjectProcessingData{
            target.Id(), target.GetObjectType(), target.GetObjectUpdateType()});
    }
    const StatableObjectData& coalData = Get<IStatableObjectRepository>()->GetObjectData(ObjectType::Coal);
    engine::InstantiateParams params;
    params.position = target.GetTransform().Position();
    params.rotation = engine::Quaternion::identity;
    params.parent = LeftBehindParent(target.GetTransform());
    // The flag is set before the copy wakes, so Coal::Init already sees it and plays the appear
    // particle.
    params.beforeAwake = [](engine::GameObject& root) {
        if (Coal* coal = root.GetComponent<Coal>()) {
            coal->SetCreatedFromWorld(true);
        }
    };
    if (!SpawnTemplate(coalData.Object.Key(), params, Get<engine::Optional<engine::DiContainer>>().get())) {
        engine::Log::Warning("Object {0} burned without coal", target.Name());
    }
    engine::Log::Info("Object {0} burned to coal", target.Name());
    // Handlers receive the burned prop, not the coal, so the event comes before the destruction.
    _coalCreatedFromWorld.Raise(target.GetGameObject());
    // Burned up is used up: its saved pose goes with it, so that it comes back fresh at its spawn point.
    DestroyControlled(target.GetGameObject());
}

void StateApplierService::ApplyByType(StatableObject& target, StateType state) {
    // Checked before the catalogue, so a kind can burn up without a Burned entry.
    if (state == StateType::Burned) {
        Burn(target);
        return;
    }
    const StatableObjectData& data = Get<IStatableObjectRepository>()->GetObjectData(target.GetObjectType());
    const ObjectStateSettings* entry = data.FindState(state);
    // An unknown kind gets the empty record and ends here too. Nothing has been touched yet, so
    // the prop keeps its old state, timer and look.
    if (!entry) {
        engine::Log::Warning("Object {0} not suitable to apply {1}", target.GetObjectType(), state);
        return;
    }
    // Must precede the timer and VFX below, because it stops the running timer and clears the
    // current VFX.
    target.SetState(state);
    if (const StateSettings* settings = Get<IPersistentStatesRepository>()->GetStateSettingsByType(state)) {
        if (settings->IsTemporaryEffect) {
            target.SetStateTimer(*settings);
        }
    } else {
        engine::Log::Warning("State {0} has no settings; it is not temporary", state);
    }
    target.SetMesh(entry->Mesh);
    // Colour is optional; without one the present colour stays.
    if (entry->Color) {
        target.SetColor(*entry->Color);
    }
    if (entry->UseVFX) {
        engine::InstantiateParams params;
        // A first parent only: SetVFX moves the copy under the prop's VFX parent, if it has one.
        params.parent = &target.GetTransform();
        if (engine::GameObject* vfx = SpawnTemplate(entry->VFX.Key(), params)) {
            target.SetVFX(*vfx);
        }
    }
}

void StateApplierService::ApplyByTypeWithVFX(StatableObject& target, StateType state) {
    ApplyByType(target, state);
    _playVFX.Raise();
}

}  // namespace game::InteractableObjectsBase
