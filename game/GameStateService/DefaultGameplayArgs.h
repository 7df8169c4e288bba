/*
 * Gives GameplayStateArgs a distinct type with the same constructors and data.
 */
#pragma once

#include "game/GameStateService/GameplayStateArgs.h"

namespace game::GameStateService {

class DefaultGameplayArgs final : public GameplayStateArgs {
public:
    using GameplayStateArgs::GameplayStateArgs;
};

}  // namespace game::GameStateService
