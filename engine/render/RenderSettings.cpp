/*
 * Holds one ambient colour for the whole process; a new value replaces the default.
 */
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {
Color g_ambient{0.35f, 0.37f, 0.42f, 1.0f};
}

Color RenderSettings::AmbientLight() {
    return g_ambient;
}

void RenderSettings::SetAmbientLight(const Color& color) {
    g_ambient = color;
}

}  // namespace engine
