/*
 * Declares a state whose own work is all done on entry: it overrides OnEnter and leaves requests
 * and exit to CatState. The path service is held for that moment, to find the depth at which the
 * cat is placed.
 */
#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "game/Cat/CatStateMachine/States/CatState.h"
#include "game/GameLocations/IPathService.h"

namespace game::Cat {

// While a scripted interaction of the world poses the cat.
class CatInteractionState final : public CatState {
public:
    CAT_STATE(CatInteractionState)

    using Inject = engine::Deps<CatStateMachine, ICatAnimationService, GameLocations::IPathService>;
    CatInteractionState(std::shared_ptr<CatStateMachine> stateMachine,
                        std::shared_ptr<ICatAnimationService> catAnimationService,
                        std::shared_ptr<GameLocations::IPathService> pathService);

    void OnEnter() override;

private:
    std::shared_ptr<GameLocations::IPathService> _pathService;
};

}  // namespace game::Cat
