/*
 * Lists the drop directions and registers their names with the JSON code.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace game::Cat {

enum class CatDropDirection { Left = 0, Right = 1, Middle = 2 };
ENGINE_ENUM_NAMES(CatDropDirection, Left, Right, Middle);

}  // namespace game::Cat
