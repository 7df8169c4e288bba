#pragma once

#include <memory>

#include "engine/di/Uses.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

// A plain holding state; left on a reset.
class CatCustomizationState final : public engine::Uses<CatStateMachine, ICatAnimationService>,
                                    public CatState {
public:
    CAT_STATE(CatCustomizationState)

    CatCustomizationState();
};

}  // namespace game::Cat
