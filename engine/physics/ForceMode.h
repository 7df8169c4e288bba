#pragma once

#include "engine/json/EnumNames.h"

namespace engine {

// How a vector given to Rigidbody::AddForce and its relatives acts on a dynamic body.
// - Force: newtons, applied over the next physics step (dv = F / mass * step). Calls before a step
//   add up; the sum acts once and is then cleared. So a force applied once moves the body by an
//   amount that depends on the fixed step length.
// - Acceleration: like Force, ignoring the mass (dv = a * step).
// - Impulse: changes the velocity at once by impulse / mass.
// - VelocityChange: changes the velocity at once, ignoring the mass.
// Force is the default wherever a mode may be left out.
enum class ForceMode { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };
ENGINE_ENUM_NAMES(ForceMode, Force, Acceleration, Impulse, VelocityChange);

}  // namespace engine
