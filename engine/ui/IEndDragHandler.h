#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Implemented by components that take the event system's EndDrag events.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
