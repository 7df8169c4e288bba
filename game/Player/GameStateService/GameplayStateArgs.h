#pragma once

#include <string>
#include <utility>

#include "game/Utils/StateMachine/StateArgs.h"

namespace game::GameStateService {

// The arguments of a gameplay switch; EntryPoint names who asked (logged on entry into an interaction).
class GameplayStateArgs : public Utils::StateMachine::StateArgs {
public:
    GameplayStateArgs() = default;
    explicit GameplayStateArgs(std::string entryPoint) : EntryPoint(std::move(entryPoint)) {}
    std::string EntryPoint;
};

}  // namespace game::GameStateService
