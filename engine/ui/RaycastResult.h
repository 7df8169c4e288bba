#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"

namespace engine::ui {

class Graphic;

// A graphic under a screen point. Front-most results come first.
struct RaycastResult {
    GameObject* Object = nullptr;
    Graphic* Target = nullptr;
    int SortingOrder = 0;
    // Drawing position inside its canvas (later = in front).
    int Depth = 0;
    Vector2 ScreenPosition;

    bool IsValid() const noexcept { return Object != nullptr; }
};

}  // namespace engine::ui
