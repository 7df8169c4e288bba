#pragma once

namespace engine {

enum class PointerEventType { Down, Move, Up };

// One step of the primary pointer, in screen pixels with the origin at the bottom left.
struct PointerEvent {
    int Frame = 0;
    PointerEventType Type = PointerEventType::Move;
    float X = 0.0f;
    float Y = 0.0f;
};

}  // namespace engine
