/*
 * Chooses cameras from an optional scene environment: a null environment, or one without a camera,
 * falls back to the engine's main camera, while the raycast lookup has no fallback and may give
 * null.
 */
#include "game/Player/CameraRelated/Services/SceneCameras.h"

#include "engine/render/Camera.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"

namespace game::CameraRelated::Services {

engine::Camera* SceneCameras::Main(const Core::SceneEnvironment::SceneEnvironmentProvider* environment) {
    if (environment && environment->GetCamera()) {
        return environment->GetCamera();
    }
    return engine::Camera::Main();
}

engine::Camera* SceneCameras::Raycast(const Core::SceneEnvironment::SceneEnvironmentProvider* environment) {
    return environment ? environment->GetRaycastCamera() : nullptr;
}

}  // namespace game::CameraRelated::Services
