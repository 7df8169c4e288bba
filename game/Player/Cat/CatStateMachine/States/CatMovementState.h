#pragma once

#include <memory>

#include "engine/di/Uses.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

// While the walk moves the cat along the path.
class CatMovementState final : public engine::Uses<CatStateMachine, ICatAnimationService>, public CatState {
public:
    CAT_STATE(CatMovementState)

    CatMovementState();

    void HandleRequest(const IStateChangeRequest& request) override;
};

}  // namespace game::Cat
