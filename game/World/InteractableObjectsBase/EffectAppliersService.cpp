/*
 * Owns the appliers and routes an effect type to the right one for an object. Both public methods
 * go through Apply, which looks up the record and the applier, sets up the emitter of a carrying
 * object and then changes the state. Initialize must have run first, since with an empty list
 * every effect is refused.
 */
#include "game/World/InteractableObjectsBase/EffectAppliersService.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"
#include "game/World/InteractableObjectsBase/Repositories.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::InteractableObjectsBase {

void EffectAppliersService::Initialize() {
    // A second call would otherwise add every applier again.
    if (!_appliers.empty()) {
        return;
    }
    auto states = Get<IStateApplierService>();
    auto objects = Get<IStatableObjectRepository>();
    _appliers.push_back(std::make_unique<FireEffectApplier>(states, objects));
    _appliers.push_back(std::make_unique<WaterEffectApplier>(states, objects));
    _appliers.push_back(std::make_unique<DirtEffectApplier>(states, objects));
    _appliers.push_back(std::make_unique<WindEffectApplier>(states, objects));
    _appliers.push_back(std::make_unique<BlankEffectApplier>(states, objects));
    _appliers.push_back(
        std::make_unique<LollipopWaterEffectApplier>(states, objects, Get<IPersistentEffectsRepository>()));
}

BaseEffectApplier* EffectAppliersService::FindApplier(EffectType effect, ObjectType kind) const {
    for (const auto& applier : _appliers) {
        if (applier->GetEffectType() == effect && applier->GetObjectType() == kind) {
            return applier.get();
        }
    }
    // No applier is special for this kind, so the first one for the effect is taken. Water on a
    // Crate gets WaterEffectApplier only because it is added before the lollipop one, which this
    // loop would accept too.
    for (const auto& applier : _appliers) {
        if (applier->GetEffectType() == effect) {
            return applier.get();
        }
    }
    return nullptr;
}

void EffectAppliersService::Apply(EffectType effectType, StatableObject& object, bool withVFX) {
    const Effect* effect = Get<IPersistentEffectsRepository>()->GetEffectByType(effectType);
    BaseEffectApplier* applier = FindApplier(effectType, object.GetObjectType());
    // Checked before anything is touched, so a refused effect leaves the object as it was.
    if (!applier || !effect) {
        throw std::runtime_error(engine::Format("There is no applier for this effect {0}", effectType));
    }
    if (InteractableObject* emitter = applier->TryMaintainEffect(object)) {
        // A new emitter has no services until this call. shared_from_this requires the service
        // itself to be held by a shared_ptr.
        emitter->SetDependencies(shared_from_this(), Get<IPersistentEffectsRepository>(),
                                 Get<IStatableObjectRepository>());
    }
    if (withVFX) {
        applier->ApplyEffectWithVFX(*effect, object);
    } else {
        applier->ApplyEffect(*effect, object);
    }
}

void EffectAppliersService::ApplyEffect(EffectType effect, StatableObject& object) {
    Apply(effect, object, false);
}

void EffectAppliersService::ApplyEffectWithVFX(EffectType effect, StatableObject& object) {
    Apply(effect, object, true);
}

}  // namespace game::InteractableObjectsBase
