/*
 * Plays a particle system whenever the state applier raises its PlayVFX event. The subscription
 * lasts from Start to OnDestroy.
 */
#include "game/World/InteractableObjectsBase/StateChangeSmokeVFX.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "game/World/InteractableObjectsBase/IStateApplierService.h"

namespace game::InteractableObjectsBase {

void StateChangeSmokeVFX::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_particleSystem), engine::Required);
}

void StateChangeSmokeVFX::Start() {
    // The callback captures this component, so the handle is kept for removal in OnDestroy.
    _subscription = Get<IStateApplierService>()->PlayVFX().Add([this] {
        if (engine::ParticleSystem* particles = _particleSystem.Get()) {
            particles->Play();
        }
    });
}

void StateChangeSmokeVFX::OnDestroy() {
    // A component destroyed before its Start has no subscription to remove.
    if (_subscription.IsValid()) {
        Get<IStateApplierService>()->PlayVFX().Remove(_subscription);
    }
}

}  // namespace game::InteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::InteractableObjectsBase::StateChangeSmokeVFX);
