/*
 * Names two moments around the win screen, with fixed numbers and matching text names.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace game::Configs {

enum class RateUsShowType { BeforeWinScreen = 0, AfterWinScreen = 1 };
ENGINE_ENUM_NAMES(RateUsShowType, BeforeWinScreen, AfterWinScreen);

}  // namespace game::Configs
