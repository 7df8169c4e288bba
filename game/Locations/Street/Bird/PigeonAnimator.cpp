/*
 * Plays random idle clips and short walks in a detached loop until the bird flies off or is
 * destroyed. Clip and pause waits listen to the token of `_cts`, while walks wait on the tween
 * sequence in `_motion`. Stopping therefore takes three steps, as in FlyAway and OnDestroy: set
 * `_exitIdle`, cancel the token and kill the sequence. The loop checks the flag after its waits,
 * since a killed sequence resumes it just as a finished one does.
 */
#include "game/Locations/Street/Bird/PigeonAnimator.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game::Locations::Street::Bird {

namespace {
constexpr float TURN_SECONDS = 0.25f;
constexpr float LOOK_MIN = 10.0f;
constexpr float LOOK_MAX = 30.0f;
}  // namespace

// Each trigger is paired with its length in seconds. The waits rely on these numbers and don't ask
// the animator, so a clip whose length changes needs its entry changed too.
PigeonAnimator::PigeonAnimator()
    : _animations{{IDLE, 2.0f}, {IDLE_2, 1.333f}, {IDLE_3, 1.2f},  {IDLE_4, 2.0f},
                  {FLY, 1.2f},  {WALK, 0.667f},   {WALK_2, 0.667f}},
      _movementAnimations{WALK, WALK_2} {}

void PigeonAnimator::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_animator), engine::Required);
    v(ENGINE_FIELD(_speed));
}

float PigeonAnimator::Seconds(const std::string& trigger) const {
    for (const auto& [name, seconds] : _animations) {
        if (name == trigger) {
            return seconds;
        }
    }
    // An unlisted trigger gives a wait of zero.
    return 0.0f;
}

void PigeonAnimator::PlayAnimation(const std::string& trigger) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(trigger);
    }
}

void PigeonAnimator::Launch() {
    // A second call must not start another loop, as both would drive the same transform and share
    // `_cts` and `_motion`.
    if (_idleCycleLaunched) {
        return;
    }
    _idleCycleLaunched = true;
    IdleCycle().Forget();
}

engine::Task<> PigeonAnimator::IdleCycle() {
    // Walks are limited around this x, so the bird must stand at its place before Launch.
    _startPosition = GetTransform().Position().x;
    while (!_exitIdle) {
        std::string trigger = _animations[static_cast<std::size_t>(
                                              engine::Random::Range(0, static_cast<int>(_animations.size())))]
                                  .first;
        if (trigger == FLY) {
            // The pigeon never flies in its idle cycle.
            const engine::WaitStatus waited = co_await engine::EndOfFrame(DestroyToken()).NoThrow();
            if (waited == engine::WaitStatus::Canceled) {
                co_return;
            }
            continue;
        }
        // Each round gets a fresh source, and its token covers both the clip and the pause after
        // it. The local copy stays tied to this round even when FlyAway replaces `_cts`.
        _cts = engine::CancellationTokenSource();
        const engine::CancellationToken token = _cts.Token();
        if (std::find(_movementAnimations.begin(), _movementAnimations.end(), trigger) !=
            _movementAnimations.end()) {
            co_await Walk(trigger);
            // Walk doesn't listen to the token, so only the flag tells that it was cut short.
            if (_exitIdle) {
                co_return;
            }
        } else {
            PlayAnimation(trigger);
            const engine::WaitStatus played = co_await engine::Delay(Seconds(trigger), token).NoThrow();
            if (played == engine::WaitStatus::Canceled || _exitIdle) {
                co_return;
            }
        }
        const engine::WaitStatus paused = co_await engine::Delay(_animationChangeDelay, token).NoThrow();
        if (paused == engine::WaitStatus::Canceled) {
            co_return;
        }
    }
}

// The trigger is taken by value, so the coroutine owns its text across the waits.
engine::Task<> PigeonAnimator::Walk(std::string trigger) {
    PlayAnimation(trigger);
    // The first walk picks a side at random; later ones alternate.
    if (_direction != 0.0f) {
        _direction = -_direction;
    } else {
        _direction = engine::Random::Range(0, 2) == 0 ? -1.0f : 1.0f;
    }
    const float distance = engine::Random::Range(_minDistance, _maxDistance);
    engine::Transform& transform = GetTransform();
    // With a start of 0 and a `_maxDistance` of 2, a bird at 1.5 sent 1 to the right stops at 2.
    const float target = engine::Mathf::Clamp(transform.Position().x + distance * _direction,
                                              _startPosition - _maxDistance, _startPosition + _maxDistance);
    const float pitch = transform.EulerAngles().x;
    _motion = engine::Tweens::Sequence();
    _motion.Join(engine::Tweens::MoveX(transform, target, distance / _speed).SetEase(engine::Ease::Linear))
        .Join(engine::Tweens::Rotate(transform, {pitch, _direction * -90.0f, 0.0f}, TURN_SECONDS)
                  .SetEase(engine::Ease::OutSine));
    // Killing the sequence ends the wait.
    co_await _motion;
    // Without this check a killed walk would start a new turn while the fly clip plays.
    if (_exitIdle) {
        co_return;
    }
    // The look keeps the sign of the walking yaw: after a walk to the right at -90, a roll of 20
    // gives -20.
    const float look = engine::Random::Range(LOOK_MIN, LOOK_MAX) * -_direction;
    _motion = engine::Tweens::Sequence();
    _motion.Join(
        engine::Tweens::Rotate(transform, {pitch, look, 0.0f}, TURN_SECONDS).SetEase(engine::Ease::OutSine));
    co_await _motion;
    if (!_exitIdle) {
        PlayAnimation(IDLE);
    }
}

engine::Task<> PigeonAnimator::FlyAway() {
    // The flag is set first, so a loop resumed by the cancel or the kill already sees it.
    _exitIdle = true;
    _cts.Cancel();
    _motion.Kill();
    // A canceled token would end the next wait at once, so the flight gets a new source, which
    // OnDestroy can still cancel.
    _cts = engine::CancellationTokenSource();
    const engine::CancellationToken token = _cts.Token();
    PlayAnimation(FLY);
    // Returns normally when the clip's time is up and also when destruction cuts it short.
    co_await engine::Delay(Seconds(FLY), token).NoThrow();
}

void PigeonAnimator::OnDestroy() {
    _exitIdle = true;
    _cts.Cancel();
    _motion.Kill();
}

}  // namespace game::Locations::Street::Bird

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Bird::PigeonAnimator);
