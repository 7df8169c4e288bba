#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "game/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

// While the walk moves the cat along the path.
class CatMovementState final : public CatState {
public:
    CAT_STATE(CatMovementState)

    using Inject = engine::Deps<CatStateMachine, ICatAnimationService>;
    CatMovementState(std::shared_ptr<CatStateMachine> stateMachine,
                     std::shared_ptr<ICatAnimationService> catAnimationService);

    void HandleRequest(const IStateChangeRequest& request) override;
};

}  // namespace game::Cat
