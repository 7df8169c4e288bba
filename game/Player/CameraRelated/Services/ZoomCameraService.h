#pragma once

#include <memory>

#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Sequence.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/Services/IOffsetCameraService.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/World/GameLocations/ILocationService.h"

namespace game::CameraRelated::Services {

// Moves the game camera for scripted moments: places zoom in to their own camera point when the cat's
// interaction starts and return when it ends; the shopping cart has the camera follow it. A zoom, a
// follow or a return belongs to its location: a location switch ends it and puts the camera at rest
// (the offset camera's height and distance, its own rotation); the next location places its x.
class ZoomCameraService final
    : public engine::Uses<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>,
                          IOffsetCameraService, engine::Optional<GameLocations::ILocationService>>,
      public IZoomCameraService,
      public engine::IInitializable,
      public engine::ILateDisposable {
    ENGINE_TYPE_NAME(ZoomCameraService)

public:
    // Share of the remaining distance that the follow covers per 1/60 s.
    static constexpr float CAMERA_DAMPING = 0.2f;

    // Without a scene environment the main camera is used.
    ~ZoomCameraService() override;

    engine::Task<> Zoom(const engine::Vector3& position, float duration, engine::Ease ease,
                        bool resetPosition, engine::CancellationToken token = {}) override;
    engine::Task<> Zoom(engine::Transform& frame, float duration, engine::Ease ease, bool resetPosition,
                        engine::CancellationToken token = {}) override;
    void SetTargetTransform(engine::Transform& target, const engine::Vector3& offset) override;
    engine::Task<> Return(float duration, engine::Ease ease, bool preserveXPos,
                          engine::CancellationToken token = {}) override;
    engine::Task<> Return(float duration, const engine::Vector3& position, engine::Ease ease,
                          bool preserveXPos, engine::CancellationToken token = {}) override;

    void Initialize() override;
    void LateDispose() override;

    const engine::Vector3& ReturnPosition() const { return _returnPosition; }
    bool InZoom() const { return _inZoom; }

private:
    // Return to `position`, or to the stored return position when it is null.
    engine::Task<> ReturnTo(const engine::Vector3* position, float duration, engine::Ease ease,
                            bool preserveXPos, engine::CancellationToken token);
    void Follow();
    void OnLocationLoadingStarted(const GameLocations::LocationSwitchData& data);
    void BeginZoom(bool resetPosition);
    static engine::Task<> Play(engine::Sequence sequence, engine::CancellationToken token);
    // A new running sequence: the camera's move to `position`, with its turn to `euler` when given.
    engine::Sequence MoveCamera(const engine::Vector3& position, const engine::Vector3* euler, float duration,
                                engine::Ease ease);

    engine::Ref<engine::Transform> _cameraTransform;
    engine::Sequence _sequence;
    engine::Vector3 _returnPosition;
    engine::Vector3 _defaultRotation;
    bool _inZoom = false;
    engine::Ref<engine::Transform> _targetTransform;
    engine::Vector3 _targetOffset;
    std::shared_ptr<engine::IDisposable> _disposable;
    engine::EventHandle _locationLoadingStarted;
};

}  // namespace game::CameraRelated::Services
