/*
 * Declares the installer component whose fields supply everything a SceneEnvironmentProvider is
 * built from.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/Utils/CameraShake/Shaker.h"

namespace game::Core::SceneEnvironment {

// Binds a SceneEnvironmentProvider made from the scene references set on this component.
class SceneEnvironmentProviderInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(SceneEnvironmentProviderInstaller)

public:
    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(SceneEnvironmentProviderInstaller);

private:
    // These fields match the provider's constructor parameters one for one. A further reference
    // has to be added here, in OwnFields, in InstallBindings and in the provider itself.
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Camera> _raycastCamera;
    engine::Ref<engine::Light> _directionalLight;
    engine::Ref<engine::ConfigurableJoint> _connectorJoint;
    engine::Ref<Utils::CameraShake::Shaker> _shaker;
};

}  // namespace game::Core::SceneEnvironment
