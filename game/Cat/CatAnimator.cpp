/*
 * Finds the cat's animator and passes it to two services. Injection stores the services, Awake
 * settles which animator to use, and Start hands it over.
 */
#include "game/Cat/CatAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Cat/Services/IAnimationRandomTransitionService.h"
#include "game/Cat/Services/ICatAnimationService.h"

namespace game::Cat {

void CatAnimator::Construct(
    std::shared_ptr<ICatAnimationService> catAnimationService,
    std::shared_ptr<IAnimationRandomTransitionService> animationRandomTransitionService) {
    _catAnimationService = std::move(catAnimationService);
    _animationRandomTransitionService = std::move(animationRandomTransitionService);
}

void CatAnimator::Awake() {
    // An animator set in the data wins; the one on the same object is only a fallback.
    if (!_animator) {
        _animator.Reset(GetComponent<engine::Animator>());
    }
}

void CatAnimator::Start() {
    // Each service is checked by itself, so a missing one does not keep the other from getting the
    // animator.
    if (_catAnimationService && _animator) {
        _catAnimationService->SetCatAnimator(*_animator);
    }
    if (_animationRandomTransitionService && _animator) {
        _animationRandomTransitionService->SetCatAnimator(*_animator);
    }
}

void CatAnimator::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(_animator));
}

}  // namespace game::Cat

ENGINE_REGISTER_COMPONENT(game::Cat::CatAnimator);
