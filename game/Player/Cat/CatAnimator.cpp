/*
 * Finds the cat's animator and hands it to the two animation services, each of which may be
 * absent.
 */
#include "game/Player/Cat/CatAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Player/Cat/Services/IAnimationRandomTransitionService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"

namespace game::Cat {

void CatAnimator::Awake() {
    // An animator assigned beforehand wins; only an empty reference is filled from this object.
    if (!_animator) {
        _animator.Reset(GetComponent<engine::Animator>());
    }
}

// Runs after Awake, so the fallback animator is already in place; without one, neither service is
// called.
void CatAnimator::Start() {
    if (Get<ICatAnimationService>() && _animator) {
        Get<ICatAnimationService>()->SetCatAnimator(*_animator);
    }
    if (Get<IAnimationRandomTransitionService>() && _animator) {
        Get<IAnimationRandomTransitionService>()->SetCatAnimator(*_animator);
    }
}

void CatAnimator::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_animator));
}

}  // namespace game::Cat

ENGINE_REGISTER_COMPONENT(game::Cat::CatAnimator);
