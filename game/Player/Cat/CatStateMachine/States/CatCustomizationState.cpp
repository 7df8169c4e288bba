/*
 * Hands the injected state machine and animation service to the CatState base.
 */
#include "game/Player/Cat/CatStateMachine/States/CatCustomizationState.h"

namespace game::Cat {

CatCustomizationState::CatCustomizationState()
    : CatState(Get<CatStateMachine>(), Get<ICatAnimationService>()) {}

}  // namespace game::Cat
