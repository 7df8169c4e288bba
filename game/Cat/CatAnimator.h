/*
 * Links the animator on the cat with the services that drive it, which arrive through Construct
 * and are used once, in Start.
 */
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "game/Cat/Services/IAnimationRandomTransitionService.h"

namespace engine {
class Animator;
}

namespace game::Cat {

class ICatAnimationService;

// Hands the cat's animator to the animation services when the cat starts.
class CatAnimator final : public engine::Component {
    ENGINE_COMPONENT(CatAnimator)

public:
    using Inject = engine::Deps<ICatAnimationService, IAnimationRandomTransitionService>;
    // The parameters follow the order of the Deps list above; change both together.
    void Construct(std::shared_ptr<ICatAnimationService> catAnimationService,
                   std::shared_ptr<IAnimationRandomTransitionService> animationRandomTransitionService);

    void Awake() override;
    void Start() override;
    ENGINE_FIELDS(CatAnimator);

private:
    std::shared_ptr<ICatAnimationService> _catAnimationService;
    std::shared_ptr<IAnimationRandomTransitionService> _animationRandomTransitionService;
    // May be left empty in the data, in which case Awake looks for an Animator on the same object.
    engine::Ref<engine::Animator> _animator;
};

}  // namespace game::Cat
