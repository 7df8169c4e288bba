/*
 * Accepts trash and removes it from the scene. An object with an id is first registered with the
 * restore service, then the puff plays where the object was, and the object is destroyed last
 * because the earlier steps still read from it.
 */
#include "game/Locations/Bath/Props/TrashCan.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "game/World/InteractableObjectsBase/DestroyControlled.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Bath::Props {

void TrashCan::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_destroyGarbageFX));
}

bool TrashCan::IsInteractable(const InteractableObjectsBase::StatableObject& object) const {
    return object.Trash();
}

void TrashCan::Interact(InteractableObjectsBase::StatableObject& object) {
    // Checked again here because Interact can be called without IsInteractable. An object already
    // on its way out is skipped, so it is not registered or puffed twice.
    if (!object.Trash() || object.IsDestroyRequested()) {
        return;
    }
    // Without an id there is nothing to register it under; it is still thrown away.
    if (!object.Id().empty()) {
        Get<ObjectsRestore::IObjectsRestoreService>()->ProcessObject(
            {object.Id(), object.GetObjectType(), object.GetObjectUpdateType()});
    }
    if (engine::ParticleSystem* puff = _destroyGarbageFX.Get()) {
        // The can has one effect, moved to the object for each throw.
        puff->GetTransform().SetPosition(object.GetTransform().Position());
        puff->Play();
    }
    engine::Log::Info("TrashCan {0}: {1} thrown away", Name(), object.Name());
    // Thrown away: its saved pose goes too, so that it comes back at its spawn point.
    InteractableObjectsBase::DestroyControlled(object.GetGameObject());
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::TrashCan);
