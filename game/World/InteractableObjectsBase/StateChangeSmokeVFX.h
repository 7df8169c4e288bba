/*
 * Declares a listener that links the state applier's argument-free event to one particle system.
 * It reacts to the event from any prop, not to one particular object.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "game/World/InteractableObjectsBase/IStateApplierService.h"

namespace engine {
class ParticleSystem;
}

namespace game::InteractableObjectsBase {

// Plays its particle system on every state change applied with VFX.
class StateChangeSmokeVFX final : public engine::Component, public engine::Uses<IStateApplierService> {
public:
    ENGINE_COMPONENT(StateChangeSmokeVFX)
    ENGINE_FIELDS(StateChangeSmokeVFX);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    // Invalid until Start subscribes; OnDestroy relies on this to know whether there is anything
    // to remove.
    engine::EventHandle _subscription;
};

}  // namespace game::InteractableObjectsBase
