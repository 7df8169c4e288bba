#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/render/Camera.h"
#include "game/Player/CameraRelated/Services/IOverlayRendererService.h"

namespace game::CameraRelated::Services {

// Scene objects: an OverlayCamera component in the scene registers the overlay camera (a camera drawing
// after the main camera, culling mask = the overlay layers) when it starts.
class OverlayRendererService final : public IOverlayRendererService {
    ENGINE_TYPE_NAME(OverlayRendererService)

public:
    static constexpr int _layersCount = 32;

    const std::vector<int>& OverlayLayers() const override { return _overlayLayers; }
    engine::Camera* OverlayCamera() const override { return _overlayCamera.Get(); }
    void SetOverlayLayer(engine::LayerMask cullingMask) override;
    void SetOverlayCamera(engine::Camera* camera) override { _overlayCamera = camera; }
    void SetOverlayCameraState(bool enabled) override;

private:
    std::vector<int> _overlayLayers;
    engine::Ref<engine::Camera> _overlayCamera;
};

}  // namespace game::CameraRelated::Services
