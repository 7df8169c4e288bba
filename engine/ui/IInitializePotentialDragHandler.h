#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Implemented by components that take the event system's InitializePotentialDrag events.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
