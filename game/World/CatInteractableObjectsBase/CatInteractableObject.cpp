/*
 * Guards a place by asking the needs whether its activity is allowed. One check answers at once;
 * the other is a coroutine that first lowers a refused cat, so the refusal animation starts after
 * the move.
 */
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"

#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "game/Player/Cat/Cat.h"
#include "game/World/InteractableObjectsBase/InteractableOutline.h"

namespace game::CatInteractableObjectsBase {

void CatInteractableObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_activityType));
    v(ENGINE_FIELD(_interactableOutline));
}

void CatInteractableObject::PlayRefusal() {
    CatAnimations().SetCatAnimation(Cat::CatAnimation::NEGATIVE_FEEDBACK, false).Forget();
}

bool CatInteractableObject::CheckPossibilityInteraction() {
    const bool allowed = ActivityService().TryUseActivity(_activityType);
    if (!allowed) {
        PlayRefusal();
    }
    return allowed;
}

engine::Task<bool> CatInteractableObject::CheckPossibilityInteractAndCatRollback() {
    if (ActivityService().TryUseActivity(_activityType)) {
        co_return true;
    }
    const engine::CancellationToken token = DestroyToken();
    // Fetched on the first refusal and reused for as long as the reference holds.
    if (!_cat.Get()) {
        Cat::Cat* cat = co_await SpawnCat().GetCatAsync(token);
        _cat = cat;
    }
    if (Cat::Cat* cat = _cat.Get()) {
        // A second refusal during the move replaces the running tween, so two never pull on the
        // cat's height together.
        _tween.Kill();
        _tween = engine::Tweens::MoveY(cat->GetTransform(), 0.0f, CAT_ROLLBACK_DURATION);
        co_await _tween.WithCancellation(token);
    }
    PlayRefusal();
    co_return false;
}

void CatInteractableObject::OnDestroy() {
    _tween.Kill();
}

}  // namespace game::CatInteractableObjectsBase
