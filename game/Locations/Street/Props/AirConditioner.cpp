/*
 * Flips _isOn on an accepted click and passes the new state to the animator and the particles,
 * then plays a short bounce. Start records the resting scale and subscribes HandleClick; OnDestroy
 * removes that handler and kills the bounce. The running bounce doubles as the input lock.
 */
#include "game/Locations/Street/Props/AirConditioner.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/Locations/Street/Props/DecorBounce.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Street::Props {

void AirConditioner::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickable), engine::Required);
    v(ENGINE_FIELD(_animator), engine::Required);
    v(ENGINE_FIELD(_airFlowParticles), engine::Required);
}

void AirConditioner::Start() {
    _sequence = engine::Tweens::Sequence();
    _initialScale = GetTransform().LocalScale();
    if (auto* clickable = _clickable.Get()) {
        _click = clickable->OnClick().Add(this, &AirConditioner::HandleClick);
    }
}

void AirConditioner::HandleClick() {
    if (_sequence.IsPlaying()) {
        return;
    }
    // _isOn starts true and Start sends nothing to the animator or the particles, so the first
    // accepted click triggers OFF and stops the air flow; the one after triggers ON and plays it.
    const bool wasOn = _isOn;
    _isOn = !_isOn;
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(wasOn ? OFF : ON);
    }
    if (engine::ParticleSystem* air = _airFlowParticles.Get()) {
        if (_isOn) {
            air->Play();
        } else {
            air->Stop();
        }
    }
    _sequence.Kill();
    _sequence = DecorBounce(GetTransform(), _initialScale, ANIMATION_DURATION);
}

void AirConditioner::OnDestroy() {
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_click);
    }
    _sequence.Kill();
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::AirConditioner);
