#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "game/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

// A parked state that ends a walk when the gameplay interaction state takes the cat.
class CatFinishMovementState final : public CatState {
public:
    CAT_STATE(CatFinishMovementState)

    using Inject = engine::Deps<CatStateMachine, ICatAnimationService>;
    CatFinishMovementState(std::shared_ptr<CatStateMachine> stateMachine,
                           std::shared_ptr<ICatAnimationService> catAnimationService);
};

}  // namespace game::Cat
