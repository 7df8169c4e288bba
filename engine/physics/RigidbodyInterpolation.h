#pragma once

#include "engine/json/EnumNames.h"

namespace engine {

// How a body's transform is shown between physics steps. None: the pose of the last step.
// Interpolate: between the last two steps' poses, by how far game time is into the next step.
// Extrapolate: the last pose moved on by the body's velocity for that time.
enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };
ENGINE_ENUM_NAMES(RigidbodyInterpolation, None, Interpolate, Extrapolate);

}  // namespace engine
