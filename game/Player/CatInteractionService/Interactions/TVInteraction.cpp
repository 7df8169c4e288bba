/*
 * Turns and places the cat in front of the television, runs a detached pose loop and resets the
 * cat when the interaction ends. Start returns once the loop is launched, so from then on the loop
 * is controlled through the token source it creates for itself. Finish, Cancel and the destructor
 * stop it by cancelling that source; the first two go through End, which also moves the cat and
 * does its work once per instance.
 */
#include "game/Player/CatInteractionService/Interactions/TVInteraction.h"

#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"

namespace game::CatInteractionService::Interactions {

TVInteraction::~TVInteraction() {
    // The loop waits on the source: it ends quietly before the source goes.
    _animationIsPlaying = false;
    if (_animationTokenSource) {
        _animationTokenSource->Cancel();
    }
}

// The caller's token is not used: the loop listens to its own source alone. Without a TV argument
// the cat is still turned but stays where it stands.
engine::Task<> TVInteraction::Start(const InteractionArguments& arguments, engine::CancellationToken) {
    _argument = ArgumentAt<Arguments::TVInteractionArgument>(arguments, 0);
    Cat::Cat& cat = Get<Cat::ISpawnCatService>()->GetCat();
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::FORCE_IDLE).Forget();
    engine::Transform& transform = cat.GetTransform();
    _ragdollTransform = &transform;
    transform.SetRotation(engine::Quaternion::Euler(0.0f, 170.0f, 0.0f));
    if (_argument) {
        transform.SetPosition(_argument->InteractionPosition);
    }
    AnimationLoop().Forget();
    return engine::Task<>::Completed();
}

engine::Task<> TVInteraction::AnimationLoop() {
    _animationTokenSource.emplace();
    const engine::CancellationToken token = _animationTokenSource->Token();
    _animationIsPlaying = true;
    _loopCycle = 0;
    auto animations = Get<Cat::ICatAnimationService>();
    animations->SetCatAnimation(Cat::CatAnimation::CAT_TV_IDLE_1).Forget();
    _additionalAnimationIndex = engine::Random::Range(0, 2);
    // If the draw gave 0, base waits end at 2.15 s and 4.3 s, CAT_TV_IDLE_2 takes 3 s until 7.3 s,
    // one base wait follows and CAT_TV_IDLE_3 starts at 9.45 s. A single base wait separates later
    // extras because the extra pose's own wait also raises _loopCycle, from 0 to 1.
    while (_animationIsPlaying) {
        if (_loopCycle >= ANIMATION_LOOP_INTERVAL) {
            _loopCycle = 0;
            _animationName = _additionalAnimationIndex > 0 ? Cat::CatAnimation::CAT_TV_IDLE_3
                                                           : Cat::CatAnimation::CAT_TV_IDLE_2;
            _duration = _animations.at(_animationName);
            animations->SetCatAnimation(_animationName).Forget();
            _additionalAnimationIndex = _additionalAnimationIndex <= 0 ? 1 : 0;
        } else {
            _duration = _animations.at(Cat::CatAnimation::CAT_TV_IDLE_1) + IDLE_ANIMATION_TRANSITION_SHIFT;
        }
        const engine::WaitStatus status = co_await engine::Delay(_duration, token).NoThrow();
        // Returns without touching a member, since the cancel may come from the destructor.
        if (status == engine::WaitStatus::Canceled) {
            co_return;
        }
        ++_loopCycle;
    }
}

engine::Task<> TVInteraction::Finish(const InteractionArguments&, engine::CancellationToken) {
    End();
    return engine::Task<>::Completed();
}

void TVInteraction::Cancel(const InteractionArguments&) {
    End();
}

void TVInteraction::End() {
    if (_finished) {
        return;  // Cancel and Finish share this
    }
    _finished = true;
    _animationIsPlaying = false;
    if (_animationTokenSource && !_animationTokenSource->IsCancellationRequested()) {
        // Cancelling must come before the reset, or the waiting loop would get no signal. The loop
        // keeps its own token, so it does not read the emptied optional.
        _animationTokenSource->Cancel();
        _animationTokenSource.reset();
    }
    engine::Transform* transform = _ragdollTransform.Get();
    if (!transform) {
        return;
    }
    engine::Camera* camera = Get<Core::SceneEnvironment::SceneEnvironmentProvider>()->GetCamera();
    // Each coordinate has a fallback: x is the cat's own without a camera, z its own without an
    // argument.
    const float x = camera ? camera->GetTransform().Position().x : transform->Position().x;
    const float z = _argument ? _argument->DefaultPosition.z : transform->Position().z;
    transform->SetPosition({x, 0.0f, z});
    Cat::Cat& cat = Get<Cat::ISpawnCatService>()->GetCat();
    cat.StateChangeRequest(Cat::CatResetStateRequest(false));
    cat.SetupForInteraction();
    transform->SetLocalRotation(engine::Quaternion::identity);
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::FORCE_IDLE).Forget();
}

}  // namespace game::CatInteractionService::Interactions
