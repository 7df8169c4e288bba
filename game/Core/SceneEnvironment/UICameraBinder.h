#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/di/Id.h"
#include "engine/di/Uses.h"
#include "engine/render/Camera.h"
#include "game/Core/SceneEnvironment/UICameraInstaller.h"

namespace game::Core::SceneEnvironment {

// On a canvas: when it is created, the canvas draws with the UI camera at `_planeDistance`.
class UICameraBinder final : public engine::Component,
                             public engine::Uses<engine::Id<engine::Camera, UICameraInstaller::CameraId>> {
    ENGINE_COMPONENT(UICameraBinder)

public:
    void Awake() override;
    ENGINE_FIELDS(UICameraBinder);

private:
    float _planeDistance = 100;
};

}  // namespace game::Core::SceneEnvironment
