#pragma once

#include "engine/json/EnumNames.h"

namespace game::Properties {

// What a place lets the cat do.
enum class ActivityType { None = 0, Play = 1, Eat = 2, Sleep = 3 };
ENGINE_ENUM_NAMES(ActivityType, None, Play, Eat, Sleep);

}  // namespace game::Properties
