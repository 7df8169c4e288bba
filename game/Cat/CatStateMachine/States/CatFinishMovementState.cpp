/*
 * Hands both services to CatState and adds no behaviour, so entry, exit and requests are all
 * handled there.
 */
#include "game/Cat/CatStateMachine/States/CatFinishMovementState.h"

namespace game::Cat {

CatFinishMovementState::CatFinishMovementState(std::shared_ptr<CatStateMachine> stateMachine,
                                               std::shared_ptr<ICatAnimationService> catAnimationService)
    : CatState(std::move(stateMachine), std::move(catAnimationService)) {}

}  // namespace game::Cat
