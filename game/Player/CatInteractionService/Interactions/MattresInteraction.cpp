/*
 * Moves the cat into the mattress container, waits out the lie-down, then starts the random idle
 * action and routes cord pulls to the mattress's callback. Finish and Cancel both lead to End,
 * which undoes this once, whichever comes first. Start stores the argument, the cat's transform
 * and its start position as it goes, so End can clean up after a run cancelled partway.
 */
#include "game/Player/CatInteractionService/Interactions/MattresInteraction.h"

#include "engine/anim/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/Services/AnimationRandomArgs.h"

namespace game::CatInteractionService::Interactions {

MattresInteraction::MattresInteraction()
    : _prepareActionTriggerHash(engine::Animator::StringToHash(PREPARE_ACTION_TRIGGER)) {}

engine::Task<> MattresInteraction::Start(const InteractionArguments& arguments,
                                         engine::CancellationToken token) {
    _cancellationToken = token;
    _mattresArgument = ArgumentAt<Arguments::MattresInteractionArguments>(arguments, 0);
    Cat::Cat* cat = co_await Get<Cat::ISpawnCatService>()->GetCatAsync(token);
    engine::Transform& transform = cat->GetTransform();
    _ragdollTransform = &transform;
    // Taken before the reparenting below, which overwrites the position End later needs.
    _startPosition = transform.Position();
    if (_mattresArgument) {
        if (engine::Transform* container = _mattresArgument->CatContainerTransform.Get()) {
            transform.SetParent(container, true);
            transform.SetLocalPosition(engine::Vector3::zero);
        }
    }
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::PREPARE_FOR_SLEEP).Forget();
    // A cancel here leaves Start before the idle action and the cord handler are set up.
    co_await engine::Delay(PREPARE_FOR_SLEEP_START_ANIMATION_LENGTH, token);

    Get<Cat::IAnimationRandomTransitionService>()->PlayIdleAction(Cat::AnimationRandomArgs(
        {1, 3}, _prepareActionTriggerHash, PREPARE_FOR_SLEEP_IDLES_ANIMATION_LENGTH));
    if (_mattresArgument) {
        _mattresArgument->RopeClicked.Set([this] { OnRopeClicked(); });
        if (_mattresArgument->InitialSleepAction) {
            _mattresArgument->InitialSleepAction();
        }
    }
}

void MattresInteraction::OnRopeClicked() {
    if (_mattresArgument && _mattresArgument->ToggleSleepAction) {
        _mattresArgument->ToggleSleepAction();
    }
}

engine::Task<> MattresInteraction::Finish(const InteractionArguments&, engine::CancellationToken) {
    End();
    return engine::Task<>::Completed();
}

void MattresInteraction::Cancel(const InteractionArguments&) {
    End();
}

void MattresInteraction::End() {
    // A second call would report the finish twice and move the cat again.
    if (_finished) {
        return;
    }
    _finished = true;
    Get<Cat::IAnimationRandomTransitionService>()->StopIdleAction();
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::FORCE_IDLE).Forget();
    if (_mattresArgument) {
        if (_mattresArgument->FinishAction) {
            _mattresArgument->FinishAction();
        }
        // Detaches the cord, so later pulls no longer reach this object.
        _mattresArgument->RopeClicked.Set(nullptr);
    }
    engine::Transform* transform = _ragdollTransform.Get();
    // Null if the run ended before the cat was obtained.
    if (!transform) {
        return;
    }
    // Unparent first: the rotation set next is local, and without a parent it is the world
    // rotation.
    transform->SetParent(nullptr, true);
    transform->SetLocalRotation(engine::Quaternion::identity);
    const engine::Transform* container =
        _mattresArgument ? _mattresArgument->CatContainerTransform.Get() : nullptr;
    // With the container at x 4 and a start of (-1, 0.3, -0.5), the cat ends at (4, 0.3, -0.5).
    const float x = container ? container->Position().x : _startPosition.x;
    transform->SetPosition({x, _startPosition.y, _startPosition.z});
}

}  // namespace game::CatInteractionService::Interactions
