/*
 * Constructs a state that leaves its behaviour entirely to CatState.
 */
#include "game/Player/Cat/CatStateMachine/States/CatFinishMovementState.h"

namespace game::Cat {

CatFinishMovementState::CatFinishMovementState()
    : CatState(Get<CatStateMachine>(), Get<ICatAnimationService>()) {}

}  // namespace game::Cat
