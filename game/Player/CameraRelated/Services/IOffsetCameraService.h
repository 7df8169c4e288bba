#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace game::CameraRelated::Services {

// Keeps a dragged prop or the lifted cat in view: zoom-out, sideways pan near the screen edges, and a
// rise for the cat held high; glides back on Disconnect (see OffsetCameraService).
class IOffsetCameraService {
public:
    virtual ~IOffsetCameraService() = default;

    // Starts following the dragged thing (the cat when its object is on the cat's layer).
    virtual void Connect(engine::Transform& dragged) = 0;
    // Stops following and glides back to the rest height and distance at the current x.
    virtual void Disconnect() = 0;
    // Item scrolling on / off (off: an item dragged out of the inventory bar does not pan the camera).
    virtual void EnableItemScroll() = 0;
    virtual void DisableItemScroll() = 0;
    // One sideways step of the arrow buttons (-1 left, +1 right), kept inside the location's x borders.
    // Throws std::invalid_argument when the location's minX is greater than its maxX.
    virtual void Translate(int direction) = 0;
    // Puts the camera at once at its x and its rest height and distance.
    virtual void ResetPosition() = 0;
    // (camera x, rest y, rest z).
    virtual engine::Vector3 GetCurrentDefaultPosition() const = 0;
};

}  // namespace game::CameraRelated::Services
