#pragma once

#include "engine/json/EnumNames.h"

namespace game::Cat {

// The part of the cat's body that a touch or a projectile reached.
enum class BodyPartType { Head = 0, Hand_R = 1, Hand_L = 2, Foot_R = 3, Foot_L = 4, Body = 5 };
ENGINE_ENUM_NAMES(BodyPartType, Head, Hand_R, Hand_L, Foot_R, Foot_L, Body);

}  // namespace game::Cat
