#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Implemented by components that take the event system's PointerUp events.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
