#pragma once

#include "engine/json/EnumNames.h"

namespace game::TutorialSystem {

// The tutorial's steps; stored and reported by name.
enum class TutorialStep { BathPropertyOpenLocation = 0 };
ENGINE_ENUM_NAMES(TutorialStep, BathPropertyOpenLocation);

}  // namespace game::TutorialSystem
