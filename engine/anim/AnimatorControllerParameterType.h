/*
 * Gives the four parameter kinds fixed, non-contiguous numbers and makes their names available as
 * text.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
ENGINE_ENUM_NAMES(AnimatorControllerParameterType, Float, Int, Bool, Trigger);

}  // namespace engine
