#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/Optional.h"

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
class LookAtCamera final : public engine::Component {
    ENGINE_COMPONENT(LookAtCamera)

public:
    using Inject = engine::Deps<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>;
    void Construct(
        std::shared_ptr<Core::SceneEnvironment::SceneEnvironmentProvider> sceneEnvironmentProvider);

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Core::SceneEnvironment::SceneEnvironmentProvider> _sceneEnvironmentProvider;
    engine::Ref<engine::Transform> _cameraTransform;
    std::shared_ptr<engine::IDisposable> _disposable;
};

}  // namespace game::CameraRelated
