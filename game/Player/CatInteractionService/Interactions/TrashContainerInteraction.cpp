/*
 * Takes the cat through a hop into a container, two taps and a walk back. Start ends by putting a
 * tap handler into the argument's slot, and each tap goes to TrashContainerClicked. Its first run
 * plays the short close; the second plays the full one and sets the flag that WaitUntil reports.
 * Finish then walks the cat to the position Start saved, while Cancel restores its scale and sends
 * the reset request with no walk. Both empty the slot, as does the destructor.
 */
#include "game/Player/CatInteractionService/Interactions/TrashContainerInteraction.h"

#include <typeinfo>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/Care/Properties/WashingProperty.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"

namespace game::CatInteractionService::Interactions {

using Cat::CatAnimation;

const engine::Vector3 TrashContainerInteraction::CAT_INSIDE_CONTAINER_SCALE{0.85f, 0.5f, 0.85f};

// The argument is shared and can outlive this object, so the tap handler is taken out of it here.
TrashContainerInteraction::~TrashContainerInteraction() {
    if (_trashContainerArgument) {
        _trashContainerArgument->Argument.Set(nullptr);
    }
}

engine::Task<> TrashContainerInteraction::Start(const InteractionArguments& arguments,
                                                engine::CancellationToken token) {
    _cancellationToken = token;
    _trashContainerArgument = ArgumentAt<Arguments::TrashContainerInteractionArguments>(arguments, 0);
    // A null argument throws here, before the cat or the container is touched.
    if (!_trashContainerArgument) {
        throw std::bad_cast();
    }
    // The hop-in does not watch the token: a cancel takes effect once the cat is inside.
    std::shared_ptr<TrashContainerInteraction> self = shared_from_this();
    if (_trashContainerArgument->OpenIfNeededAction) {
        _trashContainerArgument->OpenIfNeededAction();
    }
    Cat::Cat& cat = Get<Cat::ISpawnCatService>()->GetCat();
    _cat = &cat;
    engine::Transform& transform = cat.GetTransform();
    _ragdollTransform = &transform;
    cat.StateChangeRequest(Cat::CatInteractionRequest{});
    // Finish walks the cat back to this point, so it is read before the hop moves anything.
    _startPosition = transform.Position();
    _scaleTween.Kill();
    // Not awaited: the shrink runs beside the hop and takes as long, 0.7 s against 0.5 s up plus
    // 0.2 s in.
    _scaleTween = engine::Tweens::Scale(transform, HOP_SCALE, HOP_SCALE_DURATION);
    const engine::Transform* inside = _trashContainerArgument->InsidePositionTransform.Get();
    // With the inside point at (4, 1, 0) the cat first rises to (4, 2.5, 0) and then drops to (4,
    // 1, 0). Without a point it hops up and down on the spot.
    const engine::Vector3 insidePosition = inside ? inside->Position() : transform.Position();
    _tween.Kill();
    _tween =
        engine::Tweens::Move(transform, insidePosition + engine::Vector3::up * HOP_HEIGHT, HOP_UP_DURATION);
    co_await _tween;
    // The cat can disappear during the first tween, so the reference is resolved again before the
    // drop.
    if (engine::Transform* hopping = _ragdollTransform.Get()) {
        _tween = engine::Tweens::Move(*hopping, insidePosition, HOP_IN_DURATION);
        co_await _tween;
    }
    std::weak_ptr<TrashContainerInteraction> weak = self;
    // Installed only after the hop, so that a tap cannot start a sequence on a cat still in the
    // air. The handler holds a weak pointer because this object owns the argument and the argument
    // owns the handler: a strong one would close the circle and keep all three alive.
    _trashContainerArgument->Argument.Set([weak] {
        if (std::shared_ptr<TrashContainerInteraction> interaction = weak.lock()) {
            interaction->TrashContainerClicked(interaction).Forget();
        }
    });
    engine::Log::Info("TrashContainerInteraction: the cat is inside the container");
}

// Runs the sequence for one tap. The progress flag is raised on entry and lowered when another tap
// may follow; a sequence stopped by a cancelled delay leaves it raised, and Cancel lowers it.
engine::Task<> TrashContainerInteraction::TrashContainerClicked(std::shared_ptr<TrashContainerInteraction>) {
    if (_interactionAnimationInProgress) {
        co_return;
    }
    _interactionAnimationInProgress = true;
    engine::Transform* transform = _ragdollTransform.Get();
    const auto& argument = _trashContainerArgument;
    if (!transform || !argument) {
        _interactionAnimationInProgress = false;
        co_return;
    }
    const auto& animations = Get<Cat::ICatAnimationService>();
    const engine::CancellationToken token = _cancellationToken;
    const engine::Transform* animationPoint = argument->AnimationPositionTransform.Get();
    if (_isFirstClick) {
        // Cleared before the wait, so the next accepted tap takes the full close.
        _isFirstClick = false;
        if (animationPoint) {
            transform->SetPosition(animationPoint->Position());
        }
        animations->SetCatAnimation(CatAnimation::TRASH_CONTAINER_INTERACTION).Forget();
        if (argument->FirstContainerCloseAction) {
            argument->FirstContainerCloseAction();
        }
        // NoThrow turns a cancel into a status, so this detached task just stops, and the steps
        // below cannot move the cat or change its animation after a cancel.
        const engine::WaitStatus closed = co_await engine::Delay(FIRST_CLOSE_DURATION, token).NoThrow();
        if (closed == engine::WaitStatus::Canceled) {
            co_return;
        }
        animations->SetCatAnimation(CatAnimation::FORCE_IDLE).Forget();
        if (engine::Transform* cat = _ragdollTransform.Get()) {
            if (const engine::Transform* inside = argument->InsidePositionTransform.Get()) {
                cat->SetPosition(inside->Position());
            }
        }
        _interactionAnimationInProgress = false;
        co_return;
    }
    engine::Log::Info("TrashContainerInteraction: the container closes over the cat");
    if (argument->FullContainerCloseAction) {
        argument->FullContainerCloseAction();
    }
    // Two scale tweens on one transform would fight each other, so the one from the hop is stopped
    // before the squash begins.
    _scaleTween.Kill();
    _scaleTween = engine::Tweens::Scale(*transform, CAT_INSIDE_CONTAINER_SCALE, SQUASH_DURATION);
    // The squash itself takes 0.2 s of this 1 s wait, so the cat stays flat for about 0.8 s before
    // its scale is restored.
    const engine::WaitStatus squashed =
        co_await engine::Delay(CAT_INSIDE_ANIMATION_DURATION, token).NoThrow();
    if (squashed == engine::WaitStatus::Canceled) {
        co_return;
    }
    _scaleTween.Kill();
    transform = _ragdollTransform.Get();
    if (!transform) {
        co_return;
    }
    transform->SetLocalScale(engine::Vector3::one);
    if (const engine::Transform* point = argument->AnimationPositionTransform.Get()) {
        transform->SetPosition(point->Position());
    }
    animations->SetCatAnimation(CatAnimation::TRASH_CONTAINER_INTERACTION_END).Forget();
    const engine::WaitStatus ended = co_await engine::Delay(END_ANIMATION_DURATION, token).NoThrow();
    if (ended == engine::WaitStatus::Canceled) {
        co_return;
    }
    // Placed after the last wait that can be cancelled, so a second tap cut short leaves the
    // Washing level as it was.
    if (auto washing =
            Get<Properties::IPropertiesProvider>()->Properties().Get<Properties::WashingProperty>()) {
        washing->UpdateLevelValue(WASHING_DIFF);
    }
    _interactionAnimationInProgress = false;
    // The one place that lets WaitUntil return true. It comes last, so the end animation and the
    // Washing change are done by then.
    _waitUntil = true;
}

engine::Task<> TrashContainerInteraction::Finish(const InteractionArguments&, engine::CancellationToken) {
    if (_trashContainerArgument) {
        if (_trashContainerArgument->FinishAction) {
            _trashContainerArgument->FinishAction();
        }
        _trashContainerArgument->Argument.Set(nullptr);
    }
    engine::Transform* transform = _ragdollTransform.Get();
    if (!transform) {
        co_return;
    }
    _tween.Kill();
    // The last argument is a time, as in the hop, so the walk takes 1.5 s however far the cat has
    // to go.
    _tween = engine::Tweens::Move(*transform, _startPosition, CAT_RETURN_SPEED);
    Get<Cat::ICatAnimationService>()->SetCatAnimation(CatAnimation::WALK).Forget();
    engine::Ref<Cat::Cat> cat = _cat;
    // The callback captures the cat's reference instead of this, so it does not depend on the
    // interaction still existing when the walk ends.
    _tween.OnComplete([cat] {
        if (Cat::Cat* walked = cat.Get()) {
            walked->StateChangeRequest(Cat::CatResetStateRequest(true));
        }
    });
    co_await _tween;
}

void TrashContainerInteraction::Cancel(const InteractionArguments&) {
    // Stopped before the scale is set to one, or a running squash would overwrite it in a later
    // frame.
    _scaleTween.Kill();
    if (engine::Transform* transform = _ragdollTransform.Get()) {
        transform->SetLocalScale(engine::Vector3::one);
    }
    _interactionAnimationInProgress = false;
    Get<Cat::ICatAnimationService>()->SetCatAnimation(CatAnimation::FORCE_IDLE).Forget();
    ForcedExit();
}

// Closes down as Finish does but without the walk: the finish action runs, the tap handler goes
// and the reset request is sent at once.
void TrashContainerInteraction::ForcedExit() {
    if (_trashContainerArgument) {
        if (_trashContainerArgument->FinishAction) {
            _trashContainerArgument->FinishAction();
        }
        _trashContainerArgument->Argument.Set(nullptr);
    }
    if (Cat::Cat* cat = _cat.Get()) {
        cat->StateChangeRequest(Cat::CatResetStateRequest(true));
    }
}

}  // namespace game::CatInteractionService::Interactions
