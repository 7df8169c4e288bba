#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A vertex of unlit geometry: particles, lines, sprites and UI.
struct ColorVertex {
    Vector3 Position;
    Vector2 UV;
    Color Tint{1, 1, 1, 1};
};

}  // namespace engine
