/*
 * Runs the egg's glow: Glow switches it on, Update aims the effect anew each frame, and the first
 * pick-up of the egg's own body switches it off. Start subscribes to the connector's pick-up event
 * and OnDestroy gives the handle back; in a scene without a connector, nothing here ends the glow.
 */
#include "game/Locations/Street/Props/GoldenEgg.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

namespace game::Locations::Street::Props {

void GoldenEgg::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_glowEffect), engine::Required);
    v(ENGINE_FIELD(_rigidbody), engine::Required);
}

void GoldenEgg::Start() {
    if (const auto& connector = Get<engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>>()) {
        _connected = connector->BodyConnected().Add(this, &GoldenEgg::HandleConnected);
    }
}

void GoldenEgg::Update() {
    if (engine::ParticleSystem* glow = _glowEffect.Get()) {
        glow->GetTransform().LookAt({0.0f, GLOW_LOOK_HEIGHT, 0.0f});
    }
}

void GoldenEgg::Glow() {
    _glowEnable = true;
    if (engine::ParticleSystem* glow = _glowEffect.Get()) {
        glow->Play();
    }
}

void GoldenEgg::HandleConnected(engine::Rigidbody* body) {
    // The event reports other bodies too, so they are passed over. With the glow already off, a
    // pick-up changes nothing, and the effect is stopped once per Glow.
    if (!body || body != _rigidbody.Get() || !_glowEnable) {
        return;
    }
    _glowEnable = false;
    if (engine::ParticleSystem* glow = _glowEffect.Get()) {
        glow->Stop();
    }
}

void GoldenEgg::OnDestroy() {
    if (const auto& connector = Get<engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>>()) {
        connector->BodyConnected().Remove(_connected);
    }
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::GoldenEgg);
