/*
 * Decides whether an emitter may act on a statable object and passes its effect to the appliers
 * service. IsInteractable combines the effect's record, the record of the object's kind and the
 * object's current state; Interact checks none of this, so callers ask IsInteractable first.
 * CollisionInteractable makes both calls itself whenever its collider reports a contact.
 */
#include "game/World/InteractableObjectsBase/InteractableObject.h"

#include <algorithm>
#include <exception>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/World/InteractableObjectsBase/IEffectAppliersService.h"
#include "game/World/InteractableObjectsBase/InteractableOutline.h"
#include "game/World/InteractableObjectsBase/Repositories.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::InteractableObjectsBase {

void InteractableObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_interactableOutline));
    v(ENGINE_FIELD(_effectType));
    v(ENGINE_FIELD(_id));
    v(ENGINE_FIELD(_type));
    v(ENGINE_FIELD(_updateType));
}

// An outline set through the fields wins over the one on the same object. The result may still be
// null, so users of GetInteractableOutline check it.
void InteractableObject::Awake() {
    if (!_interactableOutline.Get()) {
        _interactableOutline = GetComponent<InteractableOutline>();
    }
}

InteractableOutline* InteractableObject::GetInteractableOutline() const {
    return _interactableOutline.Get();
}

// InjectWith takes the services in the order of the class's Uses list (effects, objects,
// appliers), which differs from the parameter order here.
void InteractableObject::SetDependencies(std::shared_ptr<IEffectAppliersService> appliers,
                                         std::shared_ptr<IPersistentEffectsRepository> effects,
                                         std::shared_ptr<IStatableObjectRepository> objects) {
    engine::InjectWith<InteractableObject>(*this, std::move(effects), std::move(objects),
                                           std::move(appliers));
}

void InteractableObject::Interact(StatableObject& object) {
    Get<IEffectAppliersService>()->ApplyEffectWithVFX(_effectType, object);
}

// Take an effect that deletes Blank and applies Burned: a Blank object whose kind lists Burned is
// accepted, but once Burned it is refused, because Burned is not among the states to delete.
bool InteractableObject::IsInteractable(const StatableObject& object) const {
    const Effect* effect = Get<IPersistentEffectsRepository>()->GetEffectByType(_effectType);
    if (!effect) {
        return false;
    }
    const auto& objects = *Get<IStatableObjectRepository>();
    // GetObjectData is called only after HasData has confirmed the kind, so an unknown kind is
    // refused here.
    if (!objects.HasData(object.GetObjectType())) {
        return false;
    }
    const StatableObjectData& data = objects.GetObjectData(object.GetObjectType());
    if (data.StatesSettings.empty() || !data.FindState(effect->StateToApply)) {
        return false;
    }
    return effect->Deletes(object.CurrentState()) && _active;
}

// Without a collider on the object nothing is subscribed, and the emitter never reacts to
// contacts.
void CollisionInteractable::Start() {
    _collider = GetComponent<engine::Collider>();
    if (engine::Collider* collider = _collider.Get()) {
        _contact = collider->CollisionEnter().Add(this, &CollisionInteractable::HandleContact);
    }
}

void CollisionInteractable::HandleContact(const engine::Collision& collision) {
    engine::GameObject* other = collision.GetGameObject();
    if (!other || other->Layer() != engine::LayerMask::NameToLayer("Dragable")) {
        return;
    }
    StatableObject* statable = other->GetComponent<StatableObject>();
    // An object already waiting for destruction is skipped, so a late contact cannot change its
    // state.
    if (!statable || statable->IsDestroyRequested() || !IsInteractable(*statable)) {
        return;
    }
    // The service throws when the effect has no applier; catching it here logs the failure and
    // keeps it out of the collision event.
    try {
        Interact(*statable);
    } catch (const std::exception& error) {
        engine::Log::Exception(error, "CollisionInteractable " + Name());
    }
}

// Unsubscribes so that a collider outliving this component does not call into a destroyed handler.
void CollisionInteractable::OnDestroy() {
    if (engine::Collider* collider = _collider.Get()) {
        collider->CollisionEnter().Remove(_contact);
    }
}

}  // namespace game::InteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::InteractableObjectsBase::InteractableObject);
ENGINE_REGISTER_COMPONENT(game::InteractableObjectsBase::CollisionInteractable);
