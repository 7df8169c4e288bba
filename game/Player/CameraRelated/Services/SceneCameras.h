#pragma once

namespace engine {
class Camera;
}
namespace game::Core::SceneEnvironment {
class SceneEnvironmentProvider;
}

namespace game::CameraRelated::Services {

// The cameras the camera services work with: the scene environment's when the scene binds one, else
// the camera tagged "MainCamera" and no raycast camera.
class SceneCameras {
public:
    static engine::Camera* Main(const Core::SceneEnvironment::SceneEnvironmentProvider* environment);
    static engine::Camera* Raycast(const Core::SceneEnvironment::SceneEnvironmentProvider* environment);
};

}  // namespace game::CameraRelated::Services
