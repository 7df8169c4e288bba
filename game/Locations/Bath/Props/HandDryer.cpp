/*
 * Runs the dryer's particles and a scale punch from the on/off hooks of the base class. Both hooks
 * restart the same tween, so either change of state gives the same bounce.
 */
#include "game/Locations/Bath/Props/HandDryer.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace game::Locations::Bath::Props {

void HandDryer::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_particleSystem), engine::Required);
}

void HandDryer::Start() {
    // Must be read before the base Start, which already calls a hook and so Animate. Only x is
    // kept, so the scale is taken as uniform.
    _startScale = GetTransform().LocalScale().x;
    ClickableInteractable::Start();
}

void HandDryer::OnInteractionActivate() {
    Animate();
    if (auto* particles = _particleSystem.Get()) {
        particles->Play();
    }
}

void HandDryer::OnInteractionDeactivate() {
    Animate();
    if (auto* particles = _particleSystem.Get()) {
        particles->Stop();
    }
}

void HandDryer::Animate() {
    _tween.Kill();
    // A tap during a punch would otherwise start the next one from a swollen scale and leave the
    // prop at the wrong size.
    GetTransform().SetLocalScale({_startScale, _startScale, _startScale});
    _tween = engine::Tweens::PunchScale(GetTransform(), {PUNCH, PUNCH, PUNCH}, PUNCH_DURATION, 10, 1.0f)
                 .SetLink(GetGameObject());
}

void HandDryer::OnDestroy() {
    _tween.Kill();
    ClickableInteractable::OnDestroy();
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::HandDryer);
