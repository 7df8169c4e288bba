/*
 * Applies an effect to an object in two separate steps that the caller runs in turn.
 * TryMaintainEffect makes an object that can carry the effect into an emitter of it, and the two
 * apply methods change the object's state. Both lead to ApplyRule, which checks the current state
 * against the record and passes the change to the state applier, with or without VFX. Subclasses
 * wrap this path with a log line, and the plain water applier also starts the object's water
 * observation.
 */
#include "game/World/InteractableObjectsBase/EffectAppliers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/World/InteractableObjectsBase/IStateApplierService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"
#include "game/World/InteractableObjectsBase/Repositories.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::InteractableObjectsBase {

BaseEffectApplier::BaseEffectApplier(std::shared_ptr<IStateApplierService> stateApplier,
                                     std::shared_ptr<IStatableObjectRepository> objects)
    : _stateApplier(std::move(stateApplier)), _objects(std::move(objects)) {}

void BaseEffectApplier::ApplyRule(const Effect& effect, StatableObject& object, bool withVFX) const {
    // A state the record does not delete is no error; the object just keeps it. Fire on a Wet
    // crate ends here, while fire on a Blank one goes on to Burning.
    if (!effect.Deletes(object.CurrentState())) {
        return;
    }
    if (withVFX) {
        _stateApplier->ApplyByTypeWithVFX(object, effect.StateToApply);
    } else {
        _stateApplier->ApplyByType(object, effect.StateToApply);
    }
}

void BaseEffectApplier::ApplyEffectWithVFX(const Effect& effect, StatableObject& object) {
    ApplyRule(effect, object, true);
}

void BaseEffectApplier::ApplyEffect(const Effect& effect, StatableObject& object) {
    ApplyRule(effect, object, false);
}

InteractableObject& BaseEffectApplier::GetInteractable(StatableObject& object) {
    // With Blank the lookup is skipped and a new emitter is added. With any other effect the
    // existing emitter is reused, so a second effect does not stack a second component.
    if (object.CurrentEffect() != EffectType::Blank) {
        // An object rebuilt with a saved effect has no emitter yet.
        if (auto* existing = object.GetComponent<InteractableObject>()) {
            return *existing;
        }
    }
    return object.GetGameObject().AddComponent<CollisionInteractable>();
}

InteractableObject* BaseEffectApplier::TryMaintainEffect(StatableObject& object) const {
    if (!object.CanMaintainEffect()) {
        return nullptr;
    }
    // Fetched before SetEffect, because GetInteractable decides by the effect the object has
    // carried until now.
    InteractableObject& emitter = GetInteractable(object);
    emitter.SetInteractableEffect(GetEffectType());
    object.SetEffect(GetEffectType());
    return &emitter;
}

void FireEffectApplier::ApplyEffectWithVFX(const Effect& effect, StatableObject& object) {
    BaseEffectApplier::ApplyEffectWithVFX(effect, object);
    engine::Log::Info("Fire effect apply");
}

void WaterEffectApplier::ApplyEffectWithVFX(const Effect& effect, StatableObject& object) {
    BaseEffectApplier::ApplyEffectWithVFX(effect, object);
    engine::Log::Info("Water effect apply");
    // Comes after the base call, so the object already has its new state, and runs even when the
    // rule left the state alone.
    object.StartWaterObserving();
}

void WaterEffectApplier::ApplyEffect(const Effect& effect, StatableObject& object) {
    BaseEffectApplier::ApplyEffect(effect, object);
    engine::Log::Info("Water effect apply");
    object.StartWaterObserving();
}

void DirtEffectApplier::ApplyEffectWithVFX(const Effect& effect, StatableObject& object) {
    BaseEffectApplier::ApplyEffectWithVFX(effect, object);
    engine::Log::Info("Dirt effect apply");
}

void WindEffectApplier::ApplyEffectWithVFX(const Effect& effect, StatableObject& object) {
    BaseEffectApplier::ApplyEffectWithVFX(effect, object);
    engine::Log::Info("Wind effect apply");
}

// Skips the base call, so this path never changes a state, whatever the record says.
void BlankEffectApplier::ApplyEffectWithVFX(const Effect&, StatableObject&) {
    engine::Log::Info("Blank effect apply");
}

LollipopWaterEffectApplier::LollipopWaterEffectApplier(std::shared_ptr<IStateApplierService> stateApplier,
                                                       std::shared_ptr<IStatableObjectRepository> objects,
                                                       std::shared_ptr<IPersistentEffectsRepository> effects)
    : BaseEffectApplier(std::move(stateApplier), std::move(objects)), _effects(std::move(effects)) {}

void LollipopWaterEffectApplier::ApplyEffectWithVFX(const Effect& effect, StatableObject& object) {
    const Effect* blank = _effects->GetEffectByType(EffectType::Blank);
    // Falls back to the given record when there is no Blank one. ApplyEffect is not overridden, so
    // without VFX a lollipop still follows the water record.
    BaseEffectApplier::ApplyEffectWithVFX(blank ? *blank : effect, object);
    engine::Log::Info("Lollipop unique water apply");
}

}  // namespace game::InteractableObjectsBase
