#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine::ui {

// The primary pointer as the event system passes it to handlers (screen pixels, origin bottom left).
struct PointerEventData {
    Vector2 Position;
    Vector2 Delta;
    Vector2 PressPosition;
    RaycastResult PointerCurrentRaycast;
    RaycastResult PointerPressRaycast;
    // The objects that took the press, the drag and the hover.
    Ref<GameObject> PointerPress;
    Ref<GameObject> PointerDrag;
    Ref<GameObject> PointerEnter;
    bool Dragging = false;
    bool EligibleForClick = false;
    int ClickCount = 0;
    // Set by a handler to mark the event consumed.
    bool Used = false;
};

}  // namespace engine::ui
