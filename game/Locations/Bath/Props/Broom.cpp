/*
 * Plays sweeping moves in rotation and runs a repeating dust effect. The two are independent: a
 * caller starts and stops each, and PlayCleanAnimation returns after its sweep without stopping
 * the dust. The dust loop schedules its own next step and lives on the shared _dustParticlesActive
 * flag.
 */
#include "game/Locations/Bath/Props/Broom.h"

#include "engine/anim/Animator.h"
#include "engine/async/InvokeAfter.h"
#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"

namespace game::Locations::Bath::Props {

void BroomAnimation::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(triggerName));
    v(ENGINE_FIELD(duration));
}

void Broom::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_animator));
    v(ENGINE_FIELD(_offsetFromFloor));
    v(ENGINE_FIELD(_animations));
    v(ENGINE_FIELD(_dustParticles));
}

engine::Task<> Broom::PlayCleanAnimation() {
    if (_animations.empty()) {
        engine::Log::Warning("Broom {0}: no sweeping variants", Name());
        co_return;
    }
    // Advances before playing: with three variants the first sweep uses index 1, then 2, then 0. A
    // single variant wraps straight back to 0.
    ++_animationVariant;
    if (_animationVariant >= static_cast<int>(_animations.size())) {
        _animationVariant = 0;
    }
    const BroomAnimation& variant = _animations[static_cast<size_t>(_animationVariant)];
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(variant.triggerName);
    }
    const float duration = variant.duration;
    // Waits even when there is no animator, so callers keep the same timing.
    co_await engine::Delay(duration, DestroyToken());
}

void Broom::StopCleanAnimation() {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(STOP_CLEANING_TRIGGER);
    }
}

void Broom::PlayDustParticles(bool activate) {
    if (activate) {
        _dustParticlesActive = true;
    }
    // Ends the loop: a step that finds the flag cleared returns without scheduling another.
    if (!_dustParticlesActive || _dustParticles.empty()) {
        return;
    }
    const int pick = engine::Random::Range(0, static_cast<int>(_dustParticles.size()));
    // A pick that is still playing is left alone and not restarted; the loop simply tries again at
    // the next step.
    if (engine::ParticleSystem* dust = _dustParticles[static_cast<size_t>(pick)].Get();
        dust && !dust->IsPlaying()) {
        dust->Play();
    }
    // The loop's next step dies with the broom.
    engine::InvokeAfter(*this, DUST_INTERVAL, [this] { PlayDustParticles(false); });
}

void Broom::StopDustParticles() {
    // Clears the flag, so a step already scheduled can't start dust again.
    _dustParticlesActive = false;
    for (const auto& dust : _dustParticles) {
        if (engine::ParticleSystem* system = dust.Get()) {
            system->Stop();
        }
    }
}

}  // namespace game::Locations::Bath::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Props::Broom);
