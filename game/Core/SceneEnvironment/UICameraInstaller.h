/*
 * Declares the installer for the UI camera, together with the id that both sides of the binding
 * use.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/di/InstallerComponent.h"
#include "engine/json/Fields.h"
#include "engine/render/Camera.h"

namespace game::Core::SceneEnvironment {

// Binds its camera under the id "UICamera".
class UICameraInstaller final : public engine::InstallerComponent {
    ENGINE_COMPONENT(UICameraInstaller)

public:
    // UICameraBinder names this same constant in its Uses list, so the two ids cannot drift apart.
    static constexpr char CameraId[] = "UICamera";

    void InstallBindings(engine::DiContainer& container) override;
    ENGINE_FIELDS(UICameraInstaller);

private:
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game::Core::SceneEnvironment
