#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/di/Deps.h"
#include "engine/di/Id.h"
#include "engine/render/Camera.h"
#include "game/Core/SceneEnvironment/UICameraInstaller.h"

namespace game::Core::SceneEnvironment {

// On a canvas: when it is created, the canvas draws with the UI camera at `_planeDistance`.
class UICameraBinder final : public engine::Component {
    ENGINE_COMPONENT(UICameraBinder)

public:
    using Inject = engine::Deps<engine::Id<engine::Camera, UICameraInstaller::CameraId>>;
    void Construct(std::shared_ptr<engine::Camera> camera) { _camera = std::move(camera); }

    void Awake() override;
    ENGINE_FIELDS(UICameraBinder);

private:
    std::shared_ptr<engine::Camera> _camera;
    float _planeDistance = 100;
};

}  // namespace game::Core::SceneEnvironment
