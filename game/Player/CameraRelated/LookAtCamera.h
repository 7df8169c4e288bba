#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"

namespace engine {
class IDisposable;
class Transform;
}  // namespace engine
namespace game::Core::SceneEnvironment {
class SceneEnvironmentProvider;
}

namespace game::CameraRelated {

// Keeps its object turned the way the main camera looks (flat signs and sprites), every frame from its
// start. Injected.
class LookAtCamera final
    : public engine::Uses<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>,
      public engine::Component {
    ENGINE_COMPONENT(LookAtCamera)

public:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Transform> _cameraTransform;
    std::shared_ptr<engine::IDisposable> _disposable;
};

}  // namespace game::CameraRelated
