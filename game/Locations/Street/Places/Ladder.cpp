/*
 * Turns touches and the old man's commands into the ladder's shake and descent. A touch does not
 * shake the ladder itself: while the ladder is closed it executes the rage command, and the
 * subscription made in Start answers it. Lowering starts from the move command or, if the opened
 * flag is already set, from Start. The subscriptions capture this, so OnDestroy must dispose of
 * them.
 */
#include "game/Locations/Street/Places/Ladder.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/Interactions/NegativeFeedbackInteraction.h"

namespace game::CatInteractableObjectsBase {

using Locations::Street::OldMan::OldManService;

void Ladder::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_ladder), engine::Required);
    v(ENGINE_FIELD(_movePosition), engine::Required);
    v(ENGINE_FIELD(_clickable));
    v(ENGINE_FIELD(_animator));
}

void Ladder::Construct() {
    _shakeKey = engine::Animator::StringToHash(SHAKE_TRIGGER);
}

void Ladder::Start() {
    if (auto* clickable = _clickable.Get()) {
        _clickHandle = clickable->OnClick().Add(this, &Ladder::OnLadderClicked);
    }
    OldManService& oldMan = *Get<OldManService>();
    _disposables.Add(oldMan.RageInteraction().AsObservable().Subscribe([this](engine::Unit) { OnRage(); }));
    _disposables.Add(
        oldMan.MoveLadder().AsObservable().Subscribe([this](engine::Unit) { MoveLadderDown(); }));
    // A ladder opened in an earlier run gets no new command, so the saved flag has to start the
    // descent.
    if (oldMan.LadderOpened()) {
        MoveLadderDown();
    }
}

void Ladder::OnDestroy() {
    CatInteractableObject::OnDestroy();
    _moveTween.Kill();
    _disposables.Dispose();
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_clickHandle);
    }
}

void Ladder::Interact() {
    OnLadderClicked();
}

void Ladder::OnLadderClicked() {
    OldManService& oldMan = *Get<OldManService>();
    if (!oldMan.LadderOpened()) {
        oldMan.RageInteraction().Execute();
    }
}

// Answers each execution of the rage command, whoever sent it; the opened flag is checked only in
// OnLadderClicked.
void Ladder::OnRage() {
    engine::Log::Info("Ladder: closed, the old man rages");
    ShakeLadder();
    Get<CatInteractionService::ICatInteractionService>()
        ->InteractAsync<CatInteractionService::Interactions::NegativeFeedbackInteraction>()
        .Forget();
}

void Ladder::MoveLadderDown() {
    engine::Transform* ladder = _ladder.Get();
    engine::Transform* target = _movePosition.Get();
    if (!ladder || !target) {
        return;
    }
    // A repeated command restarts from the current height, so two tweens never pull on y together.
    _moveTween.Kill();
    _moveTween = engine::Tweens::MoveY(*ladder, target->Position().y, MOVE_DURATION);
    // In-back first moves a little away from the target, so the ladder lifts slightly before it
    // drops.
    _moveTween.SetEase(engine::Ease::InBack);
}

void Ladder::ShakeLadder() {
    if (auto* animator = _animator.Get()) {
        animator->SetTrigger(_shakeKey);
    }
}

}  // namespace game::CatInteractableObjectsBase

ENGINE_REGISTER_COMPONENT(game::CatInteractableObjectsBase::Ladder);
