#pragma once

#include "engine/json/EnumNames.h"

namespace game::Cat {

// The cat's animations on the street swing.
enum class SwingCatAnimationType {
    NONE = 0,
    IDLE = 1,
    SWING_IDLE = 2,
    SWINGING = 3,
    FALL = 4,
    DOWN = 5,
    HEADSHOT = 6
};
ENGINE_ENUM_NAMES(SwingCatAnimationType, NONE, IDLE, SWING_IDLE, SWINGING, FALL, DOWN, HEADSHOT);

}  // namespace game::Cat
