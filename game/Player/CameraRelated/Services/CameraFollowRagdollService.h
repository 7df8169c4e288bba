/*
 * Declares the service that lets the camera follow a ragdoll. The container drives it: Initialize
 * before the first LateTick, Dispose at the end. A target set through SetTarget lasts until it is
 * replaced, cleared, destroyed or dropped by a location change.
 */
#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateTickable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "game/Player/CameraRelated/Services/ICameraCat.h"
#include "game/Player/CameraRelated/Services/ICameraCatSource.h"
#include "game/Player/CameraRelated/Services/ICameraFollowRagdollService.h"

namespace game::Core::SceneEnvironment {
class SceneEnvironmentProvider;
}
namespace game::GameLocations {
class ILocationService;
}

namespace game::CameraRelated::Services {

class ICameraStateService;

// Scene objects: the main camera (SceneCameras); the cat (awaited through ICameraCatSource).
class CameraFollowRagdollService final
    : public engine::Uses<ICameraStateService, GameLocations::ILocationService,
                          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>,
                          ICameraCatSource>,
      public ICameraFollowRagdollService,
      public engine::IInitializable,
      public engine::IDisposable,
      public engine::ILateTickable {
    ENGINE_TYPE_NAME(CameraFollowRagdollService)

public:
    // Share of the remaining distance covered per second, before multiplying by frame time.
    static constexpr float LERP_RATE = 4.5f;
    // How far inside each location border the camera's x is kept.
    static constexpr float BORDER_OFFSET = 0.8f;

    ~CameraFollowRagdollService() override;

    void Initialize() override;
    void Dispose() override;
    void LateTick() override;

    void SetTarget(engine::Transform* target) override;

    // Null when nothing is followed.
    engine::Transform* Target() const { return _targetPosition.Get(); }

private:
    void SetBorderX();
    engine::Task<> AwaitCat(engine::CancellationToken token);

    // Not owned; LateTick checks it each frame because the ragdoll can vanish at any time.
    engine::Ref<engine::Transform> _targetPosition;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Vector3 _cameraStartPosition;
    // The height the camera returns to while following, taken once in Initialize.
    float _startPosY = 0.0f;
    // Allowed range of the camera's x, recalculated on each location change.
    float _minX = 0.0f;
    float _maxX = 0.0f;
    engine::Ref<ICameraCat> _cat;
    std::shared_ptr<engine::IDisposable> _disposable;
    // Its token cancels the wait for the cat once Dispose ends it.
    engine::Lifetime _lifetime;
};

}  // namespace game::CameraRelated::Services
