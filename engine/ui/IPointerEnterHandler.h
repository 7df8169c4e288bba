#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine::ui {

// Implemented by components that take the event system's PointerEnter events.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
