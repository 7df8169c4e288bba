/*
 * Couples a click to animators, particles and one audio clip. There is no ringing flag of its own:
 * the first animator's enabled state is the state, set by BellInteract and cleared by StopRinging
 * when the clip's callback arrives.
 */
#include "game/Locations/Bath/Props/SoundBellProps.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::Props {

void SoundBellProps::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickableObject), engine::Required);
    v(ENGINE_FIELD(_animators));
    v(ENGINE_FIELD(_clipId));
    v(ENGINE_FIELD(_soundParticles));
}

void SoundBellProps::Start() {
    if (auto* clickable = _clickableObject.Get()) {
        _click = clickable->OnClick().Add(this, &SoundBellProps::BellInteract);
    }
}

void SoundBellProps::OnDestroy() {
    if (auto* clickable = _clickableObject.Get()) {
        clickable->OnClick().Remove(_click);
    }
}

// An empty list or an unset first entry counts as not ringing. The first animator has to start out
// disabled, or BellInteract would return on the very first tap.
bool SoundBellProps::IsRinging() const {
    engine::Animator* first = _animators.empty() ? nullptr : _animators.front().Get();
    return first && first->Enabled();
}

void SoundBellProps::BellInteract() {
    if (IsRinging()) {
        return;
    }
    PlayParticles();
    for (const engine::Ref<engine::Animator>& animator : _animators) {
        if (animator) {
            animator->SetEnabled(true);
        }
    }
    // The audio service is optional, so it is looked up only after the particles and animators
    // have started.
    const auto& audio = Get<engine::Optional<Core::Services::Audio::IAudioService>>();
    if (!audio) {
        return;
    }
    // The clip's end comes through the audio service, which may outlive the bells.
    engine::Ref<SoundBellProps> self(this);
    // The callback holds a Ref and tests it, not a bare this, because it can run after the bells
    // are gone.
    audio->PlaySound(_clipId, 1.0f, false, 1.0f, [self] {
        if (self) {
            self->StopRinging();
        }
    });
}

// Disabling the animators also makes IsRinging false, which lets the next tap through.
void SoundBellProps::StopRinging() {
    for (const engine::Ref<engine::Animator>& animator : _animators) {
        if (animator) {
            animator->SetEnabled(false);
        }
    }
    StopParticles();
}

void SoundBellProps::PlayParticles() {
    for (const engine::Ref<engine::ParticleSystem>& particles : _soundParticles) {
        if (particles) {
            particles->Play();
        }
    }
}

void SoundBellProps::StopParticles() {
    for (const engine::Ref<engine::ParticleSystem>& particles : _soundParticles) {
        if (particles) {
            particles->Stop();
        }
    }
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::SoundBellProps);
