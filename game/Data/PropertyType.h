#pragma once

#include "engine/json/EnumNames.h"

namespace game::Properties {

// The kind of a need.
enum class PropertyType { Mood = 0, Satiety = 1, Hygiene = 2, Energy = 3, Washing = 4, Toilet = 5 };
ENGINE_ENUM_NAMES(PropertyType, Mood, Satiety, Hygiene, Energy, Washing, Toilet);

}  // namespace game::Properties
