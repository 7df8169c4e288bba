/*
 * Turns lather coverage into cat reactions, each a coroutine that sets a trigger and then times
 * its particles and tweens. A coverage passes the busy and cooldown checks, picks a reaction by
 * range and must win a chance roll. Two cancellation sources are shared: _interactionCts holds the
 * time a reaction blocks others, and _cts holds the current step inside it. Dispose cancels both,
 * and the waiting coroutines resume during that call, so the order of cancelling and setting flags
 * matters.
 */
#include "game/Care/WashingZone/WashingCatAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace game::WashingZone {

// A roll wins when it is above 0 and at most the chance, so 0.25 passes about one time in four and
// 1.0 passes every roll but 0. The laugh and the shake have no chance because they never go
// through LaunchAnimation.
WashingCatAnimator::WashingCatAnimator()
    : _animationChance{{SNEEZE, 0.25f}, {MOUTH, 0.25f}, {EYES, 1.0f}, {FART, 0.25f}},
      _durationAnimations{{SNEEZE, 2.8f}, {MOUTH, 3.133f}, {EYES, 4.467f},
                          {FART, 1.6f},   {Laugh_1, 1.8f}, {SHAKE_ANIMATION_TRIGGER, 0.8f}},
      _roll([] { return engine::Random::Range(0.0f, 1.0f); }) {}

void WashingCatAnimator::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_mouthParticles));
    v(ENGINE_FIELD(_eyesParticles));
    v(ENGINE_FIELD(_backParticles));
    v(ENGINE_FIELD(_bubbbleSprite));
    v(ENGINE_FIELD(animator));
}

void WashingCatAnimator::HandleWashingProgress(float progress) {
    // Tested before the busy and cooldown checks so that it can interrupt. It compares the stored
    // coverage: after 0.92 a value of 0.95 starts the reaction again, but once 0.95 is stored, 1.0
    // does not.
    if (progress >= 0.9f && _progress < 0.95f) {
        // Must precede the launch: the cancelled hold resumes here and clears _isAnimationPlaying,
        // which the launch then sets. Cancelling only inside LaunchAnimation would clear the flag
        // after it was set.
        Dispose();
        _progress = progress;
        LaunchAnimation(EYES, _durationAnimations[EYES]).Forget();
        return;
    }
    if (_isAnimationPlaying || _onRequestCoolDown) {
        return;
    }
    // Stored, and the cooldown started, even if no range matches or the roll fails.
    _progress = progress;
    LaunchRequestCooldown().Forget();
    // The bounds are exclusive: 0.3 picks FART, 0.5 SNEEZE and 0.8 MOUTH, while exactly 0.4 or
    // 0.65 picks nothing.
    if (_progress > 0.4f) {
        if (_progress > 0.65f) {
            if (_progress < 0.9f) {
                LaunchAnimation(MOUTH, _durationAnimations[MOUTH]).Forget();
            }
        } else if (_progress < 0.65f) {
            LaunchAnimation(SNEEZE, _durationAnimations[SNEEZE]).Forget();
        }
    } else if (_progress > 0.2f && _progress < 0.4f) {
        // The hold covers the laugh too: 1.6 + 1.8 = 3.4 s.
        LaunchAnimation(FART, _durationAnimations[FART] + _durationAnimations[Laugh_1]).Forget();
    }
}

engine::Task<> WashingCatAnimator::LaunchRequestCooldown() {
    _onRequestCoolDown = true;
    const engine::WaitStatus status = co_await engine::Delay(REQUEST_COOLDOWN, DestroyToken()).NoThrow();
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    _onRequestCoolDown = false;
}

// Takes the name by value because the coroutine outlives the caller's argument. A name absent from
// the chance map gets a chance of 0 and cannot start.
engine::Task<> WashingCatAnimator::LaunchAnimation(std::string name, float hold) {
    const float roll = _roll();
    if (roll <= 0 || roll > _animationChance[name]) {
        co_return;
    }
    _isAnimationPlaying = true;
    CancelSource(_interactionCts);
    _interactionCts.emplace(engine::CancellationTokenSource::CreateLinked({DestroyToken()}));
    const engine::CancellationToken token = _interactionCts->Token();
    PlayAnimation(name);
    const engine::WaitStatus status = co_await engine::Delay(hold, token).NoThrow();
    // A hold cancelled by Dispose still falls through and frees the flag; only destruction leaves
    // it alone.
    if (status == engine::WaitStatus::Canceled && DestroyToken().IsCancellationRequested()) {
        co_return;
    }
    _isAnimationPlaying = false;
}

void WashingCatAnimator::PlayAnimation(const std::string& name) {
    if (name == SNEEZE) {
        SneezeAnimation().Forget();
    } else if (name == MOUTH) {
        MouthAnimation().Forget();
    } else if (name == FART) {
        FartAnimation().Forget();
    } else if (name == EYES) {
        EyesAnimation().Forget();
    }
}

// Waits for one step and returns true only if the time ran out. Each call cancels the previous
// step, so at most one such wait is alive and an interrupted reaction sees false.
engine::Task<bool> WashingCatAnimator::LaunchAwaiter(float seconds) {
    CancelSource(_cts);
    _cts.emplace(engine::CancellationTokenSource::CreateLinked({DestroyToken()}));
    const engine::CancellationToken token = _cts->Token();
    if (token.IsCancellationRequested()) {
        co_return false;
    }
    const engine::WaitStatus status = co_await engine::Delay(seconds, token).NoThrow();
    co_return status == engine::WaitStatus::Completed;
}

void WashingCatAnimator::ResetBubble(const engine::Vector3& rest) {
    if (!_bubbbleSprite) {
        return;
    }
    _bubbbleSprite->GetGameObject().SetActive(false);
    _bubbbleSprite->SetPosition(rest);
    _bubbbleSprite->SetLocalScale(engine::Vector3::zero);
}

engine::Task<> WashingCatAnimator::SneezeAnimation() {
    // Saved before the tweens move the sprite, so that every exit can put it back.
    const engine::Vector3 rest = _bubbbleSprite ? _bubbbleSprite->Position() : engine::Vector3::zero;
    SetTrigger(SNEEZE);
    if (_bubbbleSprite) {
        _animationSequence.Kill();
        _bubbbleSprite->GetGameObject().SetActive(true);
        _animationSequence = engine::Tweens::Sequence();
        _animationSequence.Append(engine::Tweens::Scale(*_bubbbleSprite, 0.05f, 0.3f));
        _animationSequence.Join(engine::Tweens::MoveY(*_bubbbleSprite, rest.y + 0.2f, 1.2f));
    }
    const bool ranOut = co_await LaunchAwaiter(1.2f);
    _animationSequence.Kill();
    // An interrupted sneeze puts its bubble away, unless the component is being destroyed.
    if (!ranOut) {
        if (!DestroyToken().IsCancellationRequested()) {
            ResetBubble(rest);
        }
        co_return;
    }
    if (_bubbbleSprite) {
        _animationSequence = engine::Tweens::Sequence();
        _animationSequence.Append(engine::Tweens::Scale(*_bubbbleSprite, 0.0001f, 0.15f));
        _animationSequence.Join(engine::Tweens::MoveX(*_bubbbleSprite, rest.x - 0.2f, 0.15f));
        // Awaits a local copy, since the member can be replaced during the wait. This wait follows
        // the destroy token, so Dispose reaches it only by killing the sequence.
        const engine::Sequence burst = _animationSequence;
        const engine::WaitStatus status = co_await burst.WithCancellation(DestroyToken()).NoThrow();
        if (status == engine::WaitStatus::Canceled) {
            co_return;
        }
        _animationSequence.Kill();
        _animationSequence = engine::Sequence();
        ResetBubble(rest);
    }
    const bool sneezed = co_await LaunchAwaiter(0.3f);
    if (sneezed) {
        for (const auto& system : _mouthParticles) {
            if (system) {
                system->Play();
            }
        }
    }
}

engine::Task<> WashingCatAnimator::MouthAnimation() {
    SetTrigger(MOUTH);
    const engine::WaitStatus first = co_await engine::Delay(1.2f, DestroyToken()).NoThrow();
    if (first == engine::WaitStatus::Canceled) {
        co_return;
    }
    // Systems play one after another from 1.2 s on, 0.2 s apart; an empty reference still takes up
    // its slot.
    for (const auto& system : _mouthParticles) {
        if (system) {
            system->Play();
        }
        const engine::WaitStatus status = co_await engine::Delay(0.2f, DestroyToken()).NoThrow();
        if (status == engine::WaitStatus::Canceled) {
            co_return;
        }
    }
}

engine::Task<> WashingCatAnimator::FartAnimation() {
    SetTrigger(FART);
    const bool farted = co_await LaunchAwaiter(0.7f);
    if (!farted) {
        co_return;
    }
    if (_backParticles) {
        _backParticles->Play();
    }
    // The laugh follows 0.7 + 0.5 = 1.2 s after the first trigger, well inside the 3.4 s hold.
    const bool laughs = co_await LaunchAwaiter(0.5f);
    if (laughs) {
        SetTrigger(Laugh_1);
    }
}

engine::Task<> WashingCatAnimator::EyesAnimation() {
    SetTrigger(EYES);
    const bool ranOut = co_await LaunchAwaiter(0.5f);
    if (!ranOut) {
        co_return;
    }
    for (const auto& system : _eyesParticles) {
        if (system) {
            system->SetLoop(true);
            system->Play();
        }
    }
    // The result is ignored on purpose: looping must be switched off after an interruption as
    // well, or the particles would go on.
    co_await LaunchAwaiter(1.5f);
    if (DestroyToken().IsCancellationRequested()) {
        co_return;
    }
    for (const auto& system : _eyesParticles) {
        if (system) {
            system->SetLoop(false);
        }
    }
}

void WashingCatAnimator::PlayShakeAnimation() {
    ShakeAnimation().Forget();
}

engine::Task<> WashingCatAnimator::ShakeAnimation() {
    Dispose();
    _isAnimationPlaying = true;
    SetTrigger(SHAKE_ANIMATION_TRIGGER);
    // Whether the wait ends or is cut short, the idle trigger follows and the flag is freed.
    co_await LaunchAwaiter(_durationAnimations[SHAKE_ANIMATION_TRIGGER]);
    if (DestroyToken().IsCancellationRequested()) {
        co_return;
    }
    SetTrigger(IDLE_ANIMATION_TRIGGER);
    _isAnimationPlaying = false;
}

engine::Task<> WashingCatAnimator::LandingAnimation() {
    _isAnimationPlaying = true;
    SetTrigger(LANDING);
    const engine::WaitStatus status =
        co_await engine::Delay(LANDING_ANIMATION_DURATION, DestroyToken()).NoThrow();
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    SetTrigger(IDLE_ANIMATION_TRIGGER);
    _isAnimationPlaying = false;
}

void WashingCatAnimator::CancelSource(std::optional<engine::CancellationTokenSource>& source) {
    if (!source) {
        return;
    }
    // Emptied before Cancel, because a coroutine resumed by it may store a new source in the same
    // slot, which a later reset would destroy.
    engine::CancellationTokenSource old = std::move(*source);
    source.reset();
    if (!old.IsCancellationRequested()) {
        old.Cancel();
    }
    old.Dispose();
}

void WashingCatAnimator::Dispose() {
    CancelSource(_cts);
    CancelSource(_interactionCts);
    _animationSequence.Kill(true);
}

void WashingCatAnimator::SetTrigger(const std::string& name) {
    if (animator) {
        animator->SetTrigger(name);
    }
    // Raised even when no animator is assigned, so listeners still hear the trigger.
    _onTrigger.Raise(name);
}

void WashingCatAnimator::OnDestroy() {
    Dispose();
}

}  // namespace game::WashingZone

ENGINE_REGISTER_COMPONENT(game::WashingZone::WashingCatAnimator);
