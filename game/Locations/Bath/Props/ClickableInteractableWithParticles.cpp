/*
 * Ties a particle system to the on/off state that the base class keeps. The base calls one of the
 * two hooks from its events, once at the end of its Start and then after each tap, so the
 * particles match the state from the beginning.
 */
#include "game/Locations/Bath/Props/ClickableInteractableWithParticles.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"

namespace game::Locations::Bath::Props {

void ClickableInteractableWithParticles::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_particleSystem), engine::Required);
}

void ClickableInteractableWithParticles::OnInteractionActivate() {
    if (auto* particles = _particleSystem.Get()) {
        particles->Play();
    }
}

void ClickableInteractableWithParticles::OnInteractionDeactivate() {
    if (auto* particles = _particleSystem.Get()) {
        particles->Stop();
    }
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::ClickableInteractableWithParticles);
