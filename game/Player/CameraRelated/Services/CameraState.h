#pragma once

namespace game::CameraRelated::Services {

// Who moves the game camera.
enum class CameraState {
    DEFAULT = 0,            // free
    FOLLOW_TO_RAGDOLL = 1,  // a follow target is set
    SCROLLING = 2,          // the player drags the camera
    LOCK_SCROLLING = 3,     // gameplay forbids scrolling: presses are ignored, the scroller does nothing
};

}  // namespace game::CameraRelated::Services
