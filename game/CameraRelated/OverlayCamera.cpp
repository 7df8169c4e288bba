/*
 * Hands the overlay camera to the overlay renderer service at start. The camera comes from a
 * visited field and the service from Construct, so both must be set before Start runs; otherwise
 * Start logs an error and leaves everything untouched.
 */
#include "game/CameraRelated/OverlayCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "game/CameraRelated/Services/IOverlayRendererService.h"
#include "game/CameraRelated/Services/SceneCameras.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"

namespace game::CameraRelated {

void OverlayCamera::Construct(
    std::shared_ptr<Services::IOverlayRendererService> overlayRendererService,
    std::shared_ptr<Core::SceneEnvironment::SceneEnvironmentProvider> environmentProvider) {
    _overlayRendererService = std::move(overlayRendererService);
    _environmentProvider = std::move(environmentProvider);
}

void OverlayCamera::Start() {
    engine::Camera* camera = _overlayCamera.Get();
    if (!camera || !_overlayRendererService) {
        // With both missing, only the missing camera is reported.
        engine::Log::Error("OverlayCamera: {0}", camera ? "not injected" : "no overlay camera set");
        return;
    }
    camera->SetEnabled(false);
    _overlayRendererService->SetOverlayLayer(camera->CullingMask());
    _overlayRendererService->SetOverlayCamera(camera);
    // The field of view is copied once, here; without a main camera the overlay camera keeps its
    // own.
    if (engine::Camera* main = Services::SceneCameras::Main(_environmentProvider.get())) {
        camera->SetFieldOfView(main->FieldOfView());
    }
}

void OverlayCamera::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_overlayCamera));
}

}  // namespace game::CameraRelated

ENGINE_REGISTER_COMPONENT(game::CameraRelated::OverlayCamera);
