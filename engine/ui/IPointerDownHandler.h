#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Implemented by components that take the event system's PointerDown events.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
