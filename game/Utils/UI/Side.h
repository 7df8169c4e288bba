/*
 * Gives the sides the values 0 to 3, which SafeAreaView uses as array indexes.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace game::Utils::UI {

enum class Side { Top = 0, Left = 1, Right = 2, Bottom = 3 };
ENGINE_ENUM_NAMES(Side, Top, Left, Right, Bottom);

}  // namespace game::Utils::UI
