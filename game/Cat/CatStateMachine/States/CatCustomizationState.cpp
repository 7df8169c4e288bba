#include "game/Cat/CatStateMachine/States/CatCustomizationState.h"

namespace game::Cat {

CatCustomizationState::CatCustomizationState(std::shared_ptr<CatStateMachine> stateMachine,
                                             std::shared_ptr<ICatAnimationService> catAnimationService)
    : CatState(std::move(stateMachine), std::move(catAnimationService)) {}

}  // namespace game::Cat
