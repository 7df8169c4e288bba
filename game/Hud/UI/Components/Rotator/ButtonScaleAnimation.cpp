/*
 * Builds each pulse as a looping sequence of two scale tweens, up and then down, around a recorded
 * base scale. Each start or stop goes through Kill, whose callback writes the base back, so no
 * path leaves the object at a mid-pulse size.
 */
#include "game/Hud/UI/Components/Rotator/ButtonScaleAnimation.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"

namespace game::UI::Components::Rotator {

void ButtonScaleAnimation::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_pulseScale));
    visitor(ENGINE_FIELD(_pulseDuration));
    visitor(ENGINE_FIELD(_scaleUpEase));
    visitor(ENGINE_FIELD(_scaleDownEase));
    visitor(ENGINE_FIELD(_playOnStart));
}

void ButtonScaleAnimation::Awake() {
    // Recorded this early so that a reset before the first pulse has a real scale to return to.
    _originalScale = GetTransform().LocalScale();
}

void ButtonScaleAnimation::Start() {
    if (_playOnStart) {
        StartPulseAnimation();
    }
}

void ButtonScaleAnimation::OnDestroy() {
    _pulseSequence.Kill();
}

void ButtonScaleAnimation::StartPulseAnimation() {
    // Killing the running pulse first puts the object back at its base, so the base is recorded from
    // a resting scale and not from the middle of a pulse.
    _pulseSequence.Kill();
    engine::Transform& transform = GetTransform();
    _originalScale = transform.LocalScale();
    // Each direction takes half the time: with the defaults 0.3 s up and 0.3 s down, so a base of
    // 2 peaks at 2.3.
    const float half = _pulseDuration * 0.5f;
    _pulseSequence = engine::Tweens::Sequence();
    _pulseSequence.SetLink(*this);
    _pulseSequence.Append(
        engine::Tweens::Scale(transform, _originalScale * _pulseScale, half).SetEase(_scaleUpEase));
    _pulseSequence.Append(engine::Tweens::Scale(transform, _originalScale, half).SetEase(_scaleDownEase));
    _pulseSequence.SetLoops(-1, engine::LoopType::Restart);
    _pulseSequence.OnKill([this] { GetTransform().SetLocalScale(_originalScale); });
}

void ButtonScaleAnimation::StopPulseAnimation(bool resetScale) {
    _pulseSequence.Kill();
    // Needed when no sequence has run yet, as then there is no kill callback to restore the scale.
    if (resetScale) {
        GetTransform().SetLocalScale(_originalScale);
    }
}

}  // namespace game::UI::Components::Rotator

ENGINE_REGISTER_COMPONENT(game::UI::Components::Rotator::ButtonScaleAnimation);
