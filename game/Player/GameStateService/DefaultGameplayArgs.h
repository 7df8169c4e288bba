/*
 * Gives the default state's arguments their own type, adding nothing to the base.
 */
#pragma once

#include "game/Player/GameStateService/GameplayStateArgs.h"

namespace game::GameStateService {

class DefaultGameplayArgs final : public GameplayStateArgs {
public:
    using GameplayStateArgs::GameplayStateArgs;
};

}  // namespace game::GameStateService
