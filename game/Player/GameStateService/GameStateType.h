#pragma once

#include "engine/json/EnumNames.h"

namespace game::GameStateService {

// Free play, or the cat busy in a place.
enum class GameStateType { DEFAULT = 0, INTERACTION = 1 };
ENGINE_ENUM_NAMES(GameStateType, DEFAULT, INTERACTION);

}  // namespace game::GameStateService
