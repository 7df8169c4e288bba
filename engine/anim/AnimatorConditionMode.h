#pragma once

#include "engine/json/EnumNames.h"

namespace engine {

// If / IfNot test a bool or trigger; Greater, Less, Equals and NotEqual compare a float or int with the
// threshold (Equals and NotEqual on ints only).
enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };
ENGINE_ENUM_NAMES(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual);

}  // namespace engine
