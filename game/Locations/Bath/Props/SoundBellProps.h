#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/Audio/IAudioService.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Bath::Props {

// Bells: a tap rings them (animators on, particles, the clip); taps while they ring are ignored; the end
// of the clip stops the animators and the particles.
class SoundBellProps final : public engine::Component,
                             public engine::Uses<engine::Optional<Core::Services::Audio::IAudioService>> {
public:
    ENGINE_COMPONENT(SoundBellProps)
    ENGINE_FIELDS(SoundBellProps);

    void BellInteract();
    void PlayParticles();
    void StopParticles();
    bool IsRinging() const;

    void Start() override;
    void OnDestroy() override;

private:
    void StopRinging();

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    std::vector<engine::Ref<engine::Animator>> _animators;
    std::string _clipId;
    std::vector<engine::Ref<engine::ParticleSystem>> _soundParticles;
    engine::EventHandle _click;
};

}  // namespace game::Locations::Bath::Props
