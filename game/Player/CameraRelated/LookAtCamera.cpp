/*
 * Copies the main camera's rotation to its own object through a per-frame subscription, opened in
 * Start and closed in OnDestroy.
 */
#include "game/Player/CameraRelated/LookAtCamera.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/render/Camera.h"
#include "engine/rx/FrameStreams.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/Services/SceneCameras.h"

namespace game::CameraRelated {

void LookAtCamera::Start() {
    engine::Camera* camera =
        Services::SceneCameras::Main(Get<Core::SceneEnvironment::SceneEnvironmentProvider>().get());
    // With no camera at start nothing is subscribed, and the object keeps its rotation for good.
    if (!camera) {
        return;
    }
    _cameraTransform = &camera->GetTransform();
    _disposable = engine::EveryUpdate(*this).Subscribe([this](engine::Unit) {
        // Read again each frame: once the camera is gone, the object stays at its last rotation.
        if (engine::Transform* cameraTransform = _cameraTransform.Get()) {
            GetTransform().SetRotation(cameraTransform->Rotation());
        }
    });
}

void LookAtCamera::OnDestroy() {
    // Empty when Start found no camera.
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

}  // namespace game::CameraRelated

ENGINE_REGISTER_COMPONENT(game::CameraRelated::LookAtCamera);
