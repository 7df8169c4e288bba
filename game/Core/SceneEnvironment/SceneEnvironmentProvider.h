/*
 * Bundles five scene references into one object, so that a service can depend on this single type
 * instead of on each scene object. The references are fixed at construction, and the getters only
 * read them.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/Utils/CameraShake/Shaker.h"

namespace game::Core::SceneEnvironment {

// The game scene's cameras, light, connector joint and camera shaker, for the services that need them.
class SceneEnvironmentProvider {
public:
    // The two cameras have the same type, so swapping them at a call still compiles; keep the
    // drawing order of the arguments: camera first, raycast camera second.
    SceneEnvironmentProvider(engine::Ref<engine::Camera> camera, engine::Ref<engine::Camera> raycastCamera,
                             engine::Ref<engine::Light> directionalLight,
                             engine::Ref<engine::ConfigurableJoint> connectorJoint,
                             engine::Ref<Utils::CameraShake::Shaker> shaker)
        : _camera(std::move(camera)),
          _raycastCamera(std::move(raycastCamera)),
          _directionalLight(std::move(directionalLight)),
          _connectorJoint(std::move(connectorJoint)),
          _shaker(std::move(shaker)) {}

    // Each getter asks its Ref again at every call and returns a plain pointer, which gives the
    // caller no ownership.
    engine::Camera* GetCamera() const { return _camera.Get(); }
    engine::Camera* GetRaycastCamera() const { return _raycastCamera.Get(); }
    engine::Light* GetDirectionalLight() const { return _directionalLight.Get(); }
    engine::ConfigurableJoint* GetConnectorJoint() const { return _connectorJoint.Get(); }
    Utils::CameraShake::Shaker* GetShaker() const { return _shaker.Get(); }

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Camera> _raycastCamera;
    engine::Ref<engine::Light> _directionalLight;
    engine::Ref<engine::ConfigurableJoint> _connectorJoint;
    engine::Ref<Utils::CameraShake::Shaker> _shaker;
};

}  // namespace game::Core::SceneEnvironment
