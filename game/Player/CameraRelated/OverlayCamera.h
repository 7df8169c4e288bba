#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/render/Camera.h"

namespace game::Core::SceneEnvironment {
class SceneEnvironmentProvider;
}

namespace game::CameraRelated {

namespace Services {
class IOverlayRendererService;
}

// Registers the scene's overlay camera and its layers (its culling mask) with the overlay renderer when
// it starts, switches the camera off and gives it the main camera's field of view. Template field:
// "_overlayCamera" (a camera drawing after the main camera, clear flags Depth, with the overlay layers
// as culling mask). Injected.
class OverlayCamera final
    : public engine::Uses<Services::IOverlayRendererService,
                          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>,
      public engine::Component {
    ENGINE_COMPONENT(OverlayCamera)

public:
    void Start() override;
    ENGINE_FIELDS(OverlayCamera);

private:
    engine::Ref<engine::Camera> _overlayCamera;
};

}  // namespace game::CameraRelated
