#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"

namespace game::UI::Components::Rotator {

// An endless pulse of the object's scale: up to the base scale x PulseScale and back, over PulseDuration.
// The base is the scale the object rests at: a restart during a pulse keeps the base of the running
// pulse, so the object never grows from restarts. Stopping returns the object to its base (the scale it
// woke with, before any pulse).
class ButtonScaleAnimation final : public engine::Component {
public:
    ENGINE_COMPONENT(ButtonScaleAnimation)

    ENGINE_FIELDS(ButtonScaleAnimation);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartPulseAnimation();
    void StopPulseAnimation(bool resetScale);
    bool IsPulsing() const { return _pulseSequence.IsActive(); }

private:
    float _pulseScale = 1.15f;
    float _pulseDuration = 0.6f;
    engine::Ease _scaleUpEase = engine::Ease::OutSine;
    engine::Ease _scaleDownEase = engine::Ease::InOutSine;
    bool _playOnStart = true;
    engine::Sequence _pulseSequence;
    engine::Vector3 _originalScale;
};

}  // namespace game::UI::Components::Rotator
