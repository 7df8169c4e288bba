/*
 * Lists the window's two states and names them for JSON.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace game::GameLocations {

enum class WindowState { CLOSED = 0, OPENED = 1 };
ENGINE_ENUM_NAMES(WindowState, CLOSED, OPENED);

}  // namespace game::GameLocations
