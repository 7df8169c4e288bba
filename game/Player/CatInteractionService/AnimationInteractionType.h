#pragma once

#include "engine/json/EnumNames.h"

namespace game::CatInteractionService {

// How an interaction's middle part ends: after its Duration, or once its WaitUntil flag reads true.
enum class AnimationInteractionType { Duration = 0, WaitUntil = 1 };
ENGINE_ENUM_NAMES(AnimationInteractionType, Duration, WaitUntil);

}  // namespace game::CatInteractionService
