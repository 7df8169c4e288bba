/*
 * Collects the indices 0 to 31 that a culling mask contains, so bits 0 and 5 append 0 and 5, and
 * toggles the overlay camera if one is set.
 */
#include "game/Player/CameraRelated/Services/OverlayRendererService.h"

namespace game::CameraRelated::Services {

void OverlayRendererService::SetOverlayLayer(engine::LayerMask cullingMask) {
    for (int layer = 0; layer < _layersCount; ++layer) {
        if (cullingMask.Contains(layer)) {
            _overlayLayers.push_back(layer);
        }
    }
}

void OverlayRendererService::SetOverlayCameraState(bool enabled) {
    if (engine::Camera* camera = _overlayCamera.Get()) {
        camera->SetEnabled(enabled);
    }
}

}  // namespace game::CameraRelated::Services
