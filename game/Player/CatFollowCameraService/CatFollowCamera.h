#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/tween/Tween.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Data/IWeaponService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatFollowCameraService/MoveDirection.h"
#include "game/Player/InterestZones/ICatPositioningService.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/GameLocations/IPathService.h"

namespace engine {
class Transform;
}
namespace game::Cat {
class Cat;
class CatAnimationEvents;
struct StateChangeData;
}  // namespace game::Cat

namespace game::CatFollowCameraService {

// On the cat's root: once the camera is OFFSET away from the idle cat, the cat turns, walks along the
// path toward the positioning target (slowing down on arrival unless it got up to a run), stops and turns
// back. Moves its own object frame by frame; weapon mode suspends it.
class CatFollowCamera final
    : public engine::Uses<GameLocations::ILocationService, Cat::ICatAnimationService,
                          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>,
                          InterestZones::ICatPositioningService, GameLocations::IPathService,
                          Cat::ISpawnCatService, engine::Optional<Weapons::IWeaponService>>,
      public engine::Component {
    ENGINE_COMPONENT(CatFollowCamera)

public:
    static constexpr float OFFSET = 3.0f;
    static constexpr float ARRIVE_RADIUS = 3.0f;
    static constexpr float MIN_SPEED = 0.04f;
    static constexpr float MAX_SPEED = 0.12f;
    static constexpr float MAX_FORCE = 0.0016f;
    static constexpr float STOPPING_DISTANCE = 0.1f;
    static constexpr float SPEED_MULTIPLIER = 1.3f;
    static constexpr float ON_PATH_OFFSET = 1.01f;
    static constexpr float PAST_CAMERA = 0.1f;
    static constexpr float RUN_SPEED = 0.9f;
    static constexpr float STOP_GLIDE_SECONDS = 0.4f;
    static constexpr float TURN_SECONDS = 0.2f;
    static constexpr float RESTED_SPEED = 60.0f;
    static constexpr float TIRED_SPEED = 10.0f;
    static constexpr float TURN_PROBE = 0.1f;

    // Without a scene environment the main camera is used; without a weapon service there is no weapon
    // mode.

    // The low-need look of a tired cat slows the walk to a sixth.
    void SetSpeedMultiplier(bool tired);

    bool IsMoving() const { return _isMoving; }
    bool IsStopping() const { return _isStopping; }
    MoveDirection CurrentMoveDirection() const { return _currentMoveDirection; }
    float NormalizedMoveSpeed() const { return _normalizedMoveSpeed; }
    const engine::Vector3& MoveVelocity() const { return _moveVelocity; }
    bool StopFromRun() const { return _stopFromRun; }
    int StopAnimationVariant() const { return _stopAnimationVariant; }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(CatFollowCamera);

private:
    void Tick();
    void FollowCamera();
    engine::Task<> Move();
    void ProcessMovement();
    engine::Task<> StopMoving();
    void ForceStopMoving();
    engine::Task<> PlayStopAnimation();
    void ResetMovement();
    void ForceStop();
    void OnTurnInStart();
    void OnTurnOutStart();
    void OnTurnOutEnd();
    void HandleCatStateChange(const Cat::StateChangeData& data);
    void OnWeaponActive(bool active);
    void OnLocation();
    bool IsWeaponActive() const;
    float CameraX() const;

    engine::Ref<Cat::CatAnimationEvents> _catAnimationEvents;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::CompositeDisposable _disposables;
    engine::Ref<Cat::Cat> _cat;
    float _speed = RESTED_SPEED;
    engine::Vector3 _moveVelocity;
    bool _isMoving = false;
    bool _isStopping = false;
    engine::Tween _stoppingTween;
    MoveDirection _currentMoveDirection = MoveDirection::LEFT;
    float _normalizedMoveSpeed = 0.0f;
    bool _stopFromRun = false;
    int _stopAnimationVariant = 0;
    engine::Tween _rotTween;
    engine::EventHandle _turnInStartHandle;
    engine::EventHandle _turnOutStartHandle;
    engine::EventHandle _turnOutEndHandle;
    engine::EventHandle _stateChangedHandle;
};

}  // namespace game::CatFollowCameraService
