/*
 * Runs the idle loop as one coroutine whose life is tied to _cts: PlayIdleAction creates the
 * source and starts Loop with its token, and StopIdleAction, also reached from LateDispose and the
 * destructor, cancels it. An engaged _cts is what marks a loop as running.
 */
#include "game/Player/Cat/Services/AnimationRandomTransitionService.h"

#include "engine/anim/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"

namespace game::Cat {

AnimationRandomTransitionService::~AnimationRandomTransitionService() {
    StopIdleAction();
}

void AnimationRandomTransitionService::SetCatAnimator(engine::Animator& animator) {
    // Read again at each firing, so a new animator takes effect from the next trigger without a
    // restart.
    _animator.Reset(&animator);
}

void AnimationRandomTransitionService::PlayIdleAction(const AnimationRandomArgs& args) {
    if (_cts) {
        return;
    }
    _cts.emplace();
    // Loop takes args and token by value because the coroutine outlives this call and its
    // reference parameter.
    Loop(args, _cts->Token()).Forget();
}

void AnimationRandomTransitionService::StopIdleAction() {
    if (!_cts) {
        return;
    }
    // Moved out first: the cancelled loop resumes inside Cancel.
    engine::CancellationTokenSource cts = std::move(*_cts);
    // Moving from the optional leaves it engaged; only reset makes IsPlaying false and lets
    // PlayIdleAction start again.
    _cts.reset();
    cts.Cancel();
    cts.Dispose();
}

engine::Task<> AnimationRandomTransitionService::Loop(AnimationRandomArgs args,
                                                      engine::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        const int n = engine::Random::Range(args.randomRange.first, args.randomRange.second);
        const float base = args.baseAnimationLength * static_cast<float>(n);
        // The random base loops play before the action, or after it when the action comes first.
        const float before = args.isActionFirst ? args.delayBeforeAction : base;
        // With delay 0.5, action 1, base 2 and n = 1, the trigger fires at 0.5 s and again 1 + 2 +
        // 0.5 = 3.5 s later.
        const float after =
            args.isActionFirst ? args.actionAnimationLength + base : args.actionAnimationLength;
        engine::WaitStatus status = co_await engine::Delay(before, token).NoThrow();
        // A stop during this wait ends the loop before the trigger is fired.
        if (status != engine::WaitStatus::Completed) {
            co_return;
        }
        FireTrigger(args.triggerHash);
        status = co_await engine::Delay(after, token).NoThrow();
        if (status != engine::WaitStatus::Completed) {
            co_return;
        }
    }
}

void AnimationRandomTransitionService::FireTrigger(int triggerHash) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(triggerHash);
    }
}

}  // namespace game::Cat
