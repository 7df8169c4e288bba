#pragma once

namespace game::InputRelated {

// What an InputData record reports; numbered as the UI toolkit's pointer-event kinds.
enum class InputTriggerType {
    PointerDown = 2,
    PointerUp = 3,
    Drag = 5,
    BeginDrag = 13,
    EndDrag = 14,
};

}  // namespace game::InputRelated
