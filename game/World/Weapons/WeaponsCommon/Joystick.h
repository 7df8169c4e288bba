#pragma once

#include "engine/math/Vector2.h"

namespace game::Weapons {

// The pointer movement between two aiming steps.
struct Joystick {
    engine::Vector2 _lastPosition = engine::Vector2::zero;
    engine::Vector2 _direction = engine::Vector2::zero;
};

}  // namespace game::Weapons
