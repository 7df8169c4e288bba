#pragma once

#include "engine/json/EnumNames.h"

namespace engine {

// CatmullRom: the curve passes through every knot. Bezier: knots are a chain of cubic segments
// (point, control, control, point, control, control, point, ...).
enum class SplineType { CatmullRom, Bezier };
ENGINE_ENUM_NAMES(SplineType, CatmullRom, Bezier);

}  // namespace engine
