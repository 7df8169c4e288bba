#pragma once

#include <memory>

#include "engine/di/Uses.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

// A parked state that ends a walk when the gameplay interaction state takes the cat.
class CatFinishMovementState final : public engine::Uses<CatStateMachine, ICatAnimationService>,
                                     public CatState {
public:
    CAT_STATE(CatFinishMovementState)

    CatFinishMovementState();
};

}  // namespace game::Cat
