#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street::Props {

// Street decor: a tap switches the air conditioner on or off (animator "On"/"Off", the air flow) and
// bounces it; taps during a bounce are dropped and switch nothing.
class AirConditioner final : public engine::Component {
public:
    ENGINE_COMPONENT(AirConditioner)
    ENGINE_FIELDS(AirConditioner);

    static constexpr float ANIMATION_DURATION = 0.12f;
    static constexpr const char* ON = "On";
    static constexpr const char* OFF = "Off";

    void HandleClick();
    bool IsOn() const noexcept { return _isOn; }
    bool Bouncing() const { return _sequence.IsPlaying(); }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ParticleSystem> _airFlowParticles;

    bool _isOn = true;
    engine::Vector3 _initialScale;
    engine::Sequence _sequence;
    engine::EventHandle _click;
};

}  // namespace game::Locations::Street::Props
