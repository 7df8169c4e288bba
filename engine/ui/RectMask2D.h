#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace engine::ui {

// Clips the graphics below it to its rect (screen-aligned), and keeps raycasts outside it from hitting
// them. Used by scroll view viewports.
class RectMask2D : public Component {
public:
    ENGINE_COMPONENT(RectMask2D)

    // The screen rect (pixels) the object is clipped to by the enabled masks above it, if any.
    static std::optional<Rect> ClipOf(const GameObject& object);
};

}  // namespace engine::ui
