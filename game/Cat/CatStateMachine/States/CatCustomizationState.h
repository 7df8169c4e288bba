#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "game/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

// A plain holding state; left on a reset.
class CatCustomizationState final : public CatState {
public:
    CAT_STATE(CatCustomizationState)

    using Inject = engine::Deps<CatStateMachine, ICatAnimationService>;
    CatCustomizationState(std::shared_ptr<CatStateMachine> stateMachine,
                          std::shared_ptr<ICatAnimationService> catAnimationService);
};

}  // namespace game::Cat
