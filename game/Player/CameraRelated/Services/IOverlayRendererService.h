#pragma once

#include <vector>

#include "engine/core/LayerMask.h"

namespace engine {
class Camera;
}

namespace game::CameraRelated::Services {

// The overlay camera (draws its layers over the scene) and its layers. Filled by the OverlayCamera
// component when the scene starts; empty and without camera until then.
class IOverlayRendererService {
public:
    virtual ~IOverlayRendererService() = default;

    // Layer numbers drawn by the overlay camera.
    virtual const std::vector<int>& OverlayLayers() const = 0;
    // The overlay camera, or null (none registered, or destroyed).
    virtual engine::Camera* OverlayCamera() const = 0;
    // Appends every layer whose bit is set in the culling mask, in rising order (twice gives twice).
    virtual void SetOverlayLayer(engine::LayerMask cullingMask) = 0;
    virtual void SetOverlayCamera(engine::Camera* camera) = 0;
    // Enables or disables the overlay camera (nothing when there is none).
    virtual void SetOverlayCameraState(bool enabled) = 0;
};

}  // namespace game::CameraRelated::Services
