#pragma once

#include "engine/math/Color.h"

namespace engine {

// Process-wide lighting settings.
class RenderSettings {
public:
    // Light every surface gets, before the directional light.
    static Color AmbientLight();
    static void SetAmbientLight(const Color& color);
};

}  // namespace engine
