/*
 * Start waits briefly, then throws the cat along the path in one sequence with the camera, while a
 * check on each frame ends the sequence once the cat has arrived. Finish plays the shock and the
 * idle pose and resets the cat; Cancel cuts the throw short instead. They share the sequence, the
 * cat reference and the check's subscription, which every ending releases.
 */
#include "game/Player/CatInteractionService/Interactions/FireAlarmInteraction.h"

#include <cmath>

#include "engine/async/Wait.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameStreams.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"

namespace game::CatInteractionService::Interactions {

using GameLocations::FireAlarmState;

// The check's callback captures a raw this, so it must be disposed before the members go.
FireAlarmInteraction::~FireAlarmInteraction() {
    ReleaseCheck();
    _sequence.Kill();
}

engine::Task<> FireAlarmInteraction::Start(const InteractionArguments&, engine::CancellationToken token) {
    Cat::Cat& cat = Get<Cat::ISpawnCatService>()->GetCat();
    _cat = &cat;
    cat.SetupForInteraction();
    co_await engine::Delay(FORCE_DELAY, token);
    // With animations blocked, Start completes normally without any throw, and the sequence stays
    // unbuilt.
    if (Get<Cat::ICatAnimationService>()->IsBlockSetAnimation().Value()) {
        co_return;
    }
    // The cat is read again through the reference, as it may have gone during the delay.
    Cat::Cat* current = _cat.Get();
    if (!current) {
        co_return;
    }
    engine::Transform& transform = current->GetTransform();
    _sequence = engine::Tweens::Sequence();
    // The path service settles the landing point: a cat at x 3 asks for the path position at x 23.
    const engine::Vector3 target = Get<GameLocations::IPathService>()->GetPositionOnPath(
        transform.Position() + engine::Vector3::right * MOVE_DISTANCE);
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::Blow_R).Forget();
    if (engine::Camera* camera = Get<Core::SceneEnvironment::SceneEnvironmentProvider>()->GetCamera()) {
        _sequence.Join(engine::Tweens::MoveX(camera->GetTransform(), target.x, CAMERA_MOVE_DURATION));
    }
    _sequence.Join(engine::Tweens::Move(transform, target, CAT_MOVE_DURATION))
        .SetDelay(SEQUENCE_DELAY)
        .SetEase(engine::Ease::InOutCirc);
    engine::Ref<engine::Transform> catTransform(&transform);
    // Only x is compared. For a target x of 23 the check fires at 22.95 but not at 22.8. It
    // releases itself first, so it cannot fire again, and completing the sequence lets the await
    // below return.
    _catDistanceDisposable = engine::EveryUpdate().Subscribe([this, catTransform, target](engine::Unit) {
        const engine::Transform* moved = catTransform.Get();
        if (moved && std::abs(moved->Position().x - target.x) <= ARRIVAL_DISTANCE) {
            ReleaseCheck();
            _sequence.Complete();
        }
    });
    co_await _sequence.WithCancellation(token);
}

// The member is emptied before the disposal, so further calls find null and do nothing; the check
// itself, Finish, Cancel and the destructor can all call it.
void FireAlarmInteraction::ReleaseCheck() {
    if (std::shared_ptr<engine::IDisposable> check = std::move(_catDistanceDisposable)) {
        check->Dispose();
    }
}

// The check may still be subscribed if the throw never came within range. The alarm state changes
// only after both waits, 3.5 s in all.
engine::Task<> FireAlarmInteraction::Finish(const InteractionArguments&, engine::CancellationToken token) {
    ReleaseCheck();
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::SHOCK).Forget();
    co_await engine::Delay(SHOCK_DURATION, token);
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::IDLE).Forget();
    co_await engine::Delay(IDLE_DURATION, token);
    if (Cat::Cat* cat = _cat.Get()) {
        cat->StateChangeRequest(Cat::CatResetStateRequest(false));
    }
    Get<GameLocations::IFireAlarmStateService>()->SetFireAlarmState(FireAlarmState::NOT_WORK);
}

// Kills the sequence rather than completing it, so the cat is not carried on to the target. Input
// is handed back here, and the alarm state is set even when the cat is gone.
void FireAlarmInteraction::Cancel(const InteractionArguments&) {
    ReleaseCheck();
    _sequence.Kill();
    Get<InputRelated::IInputStateService>()->SetInputState(InputRelated::InputState::INPUT);
    if (Cat::Cat* cat = _cat.Get()) {
        cat->StateChangeRequest(Cat::CatResetStateRequest(true));
    }
    Get<GameLocations::IFireAlarmStateService>()->SetFireAlarmState(FireAlarmState::NOT_WORK);
}

}  // namespace game::CatInteractionService::Interactions
