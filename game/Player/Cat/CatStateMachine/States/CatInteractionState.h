#pragma once

#include <memory>

#include "engine/di/Uses.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"
#include "game/World/GameLocations/IPathService.h"

namespace game::Cat {

// While a scripted interaction of the world poses the cat.
class CatInteractionState final
    : public engine::Uses<CatStateMachine, ICatAnimationService, GameLocations::IPathService>,
      public CatState {
public:
    CAT_STATE(CatInteractionState)

    CatInteractionState();

    void OnEnter() override;

private:
};

}  // namespace game::Cat
