#pragma once

#include "engine/math/Plane.h"

namespace game::CameraRelated::Services {

// Sideways camera drag with coasting (see GameCameraScrollerService).
class IGameCameraScrollerService {
public:
    virtual ~IGameCameraScrollerService() = default;

    // Starts a scroll drag measured on `plane` (the scene input's z = 0 plane). Ignored while the camera
    // state is LOCK_SCROLLING or the fire alarm signals.
    virtual void PointerDown(const engine::Plane& plane) = 0;
    // Ends a scroll drag (the camera then coasts); nothing when no drag runs.
    virtual void PointerUp() = 0;
    // Stops a drag and any coasting at once; the camera state is not touched.
    virtual void ForceScrollingDisable() = 0;
};

}  // namespace game::CameraRelated::Services
