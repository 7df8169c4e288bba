#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "game/Player/GameStateService/GameStateType.h"
#include "game/Player/GameStateService/GameplayStateArgs.h"

namespace game::GameStateService {

// Switches the gameplay state.
class IStateSwitcher {
public:
    virtual ~IStateSwitcher() = default;
    // Raised at the start of every switch with the type being left.
    virtual engine::Event<GameStateType>& StateExited() = 0;
    // Returns at once; the states follow when the running transition has finished.
    virtual void SwitchState(GameStateType gameState, std::shared_ptr<GameplayStateArgs> args) = 0;
};

}  // namespace game::GameStateService
