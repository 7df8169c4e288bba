#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/Services/IAnimationRandomTransitionService.h"

namespace engine {
class Animator;
}

namespace game::Cat {

class ICatAnimationService;

// Hands the cat's animator to the animation services when the cat starts.
class CatAnimator final : public engine::Uses<ICatAnimationService, IAnimationRandomTransitionService>,
                          public engine::Component {
    ENGINE_COMPONENT(CatAnimator)

public:
    void Awake() override;
    void Start() override;
    ENGINE_FIELDS(CatAnimator);

private:
    engine::Ref<engine::Animator> _animator;
};

}  // namespace game::Cat
