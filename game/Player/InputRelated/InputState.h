#pragma once

namespace game::InputRelated {

// Whether scene input reaches the rigidbody connector and the camera scroller.
enum class InputState {
    INPUT = 0,
    BLOCK = 1,
};

}  // namespace game::InputRelated
