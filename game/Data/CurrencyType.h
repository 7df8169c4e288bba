/*
 * Fixes the number of each currency kind and registers its name.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace game::Core::Currency {

enum class CurrencyType { NONE = 0, HARD = 1, SOFT = 2 };
ENGINE_ENUM_NAMES(CurrencyType, NONE, HARD, SOFT);

}  // namespace game::Core::Currency
