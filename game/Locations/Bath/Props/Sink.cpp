/*
 * Turns a set of valves and switches a particle system with the interaction's on and off states.
 * Both hooks go through AnimateValves and differ only in the sign of the angle, and a new turn
 * replaces the one still running.
 */
#include "game/Locations/Bath/Props/Sink.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace game::Locations::Bath::Props {

void Sink::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_particleSystem), engine::Required);
    v(ENGINE_FIELD(_valves));
}

void Sink::OnInteractionActivate() {
    AnimateValves(1.0f);
    if (auto* particles = _particleSystem.Get()) {
        particles->Play();
    }
}

void Sink::OnInteractionDeactivate() {
    AnimateValves(-1.0f);
    if (auto* particles = _particleSystem.Get()) {
        particles->Stop();
    }
}

void Sink::AnimateValves(float angleMultiplier) {
    _sequence.Kill();
    _sequence = engine::Tweens::Sequence();
    for (const engine::Ref<engine::Transform>& valveRef : _valves) {
        engine::Transform* valve = valveRef.Get();
        if (!valve) {
            continue;
        }
        // The angle is read as it is now, so a quick second tap turns on from a half-turned valve.
        engine::Vector3 angles = valve->EulerAngles();
        // Opening by 150 and closing by 120 degrees, for example, leaves a valve 30 degrees from
        // its start.
        angles.y += engine::Random::Range(MIN_ANGLE, MAX_ANGLE) * angleMultiplier;
        // Joined tweens start together, so the whole turn lasts at most 0.25 s.
        _sequence.Join(
            engine::Tweens::Rotate(*valve, angles, engine::Random::Range(MIN_DURATION, MAX_DURATION)));
    }
    _sequence.SetLink(GetGameObject());
}

void Sink::OnDestroy() {
    _sequence.Kill();
    ClickableInteractable::OnDestroy();
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::Sink);
