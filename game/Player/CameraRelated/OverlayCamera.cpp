/*
 * Hands a scene camera to the overlay renderer once, at start, and leaves it switched off for the
 * renderer to turn on. The camera reference must be set before Start runs.
 */
#include "game/Player/CameraRelated/OverlayCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/Services/IOverlayRendererService.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"

namespace game::CameraRelated {

void OverlayCamera::Start() {
    engine::Camera* camera = _overlayCamera.Get();
    // Both are needed; the message names the missing camera first, and the camera is then left
    // untouched.
    if (!camera || !Get<Services::IOverlayRendererService>()) {
        engine::Log::Error("OverlayCamera: {0}", camera ? "not injected" : "no overlay camera set");
        return;
    }
    camera->SetEnabled(false);
    Get<Services::IOverlayRendererService>()->SetOverlayLayer(camera->CullingMask());
    Get<Services::IOverlayRendererService>()->SetOverlayCamera(camera);
    // Copied once, so later zooming of the main camera is not followed here. Without a main camera
    // the overlay keeps its own field of view.
    if (engine::Camera* main =
            Services::SceneCameras::Main(Get<Core::SceneEnvironment::SceneEnvironmentProvider>().get())) {
        camera->SetFieldOfView(main->FieldOfView());
    }
}

void OverlayCamera::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_overlayCamera));
}

}  // namespace game::CameraRelated

ENGINE_REGISTER_COMPONENT(game::CameraRelated::OverlayCamera);
