/*
 * Builds the state on CatState with nothing of its own added.
 */
#include "game/Cat/CatStateMachine/States/CatCustomizationState.h"

namespace game::Cat {

CatCustomizationState::CatCustomizationState()
    : CatState(Get<CatStateMachine>(), Get<ICatAnimationService>()) {}

}  // namespace game::Cat
