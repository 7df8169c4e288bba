#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rx/CompositeDisposable.h"
#include "engine/tween/Tween.h"
#include "game/Locations/Market/SecurityCamera/ISecurityCameraService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"

namespace engine {
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine
namespace game::Cat::PropsInteraction {
class PickLocker;
}

namespace game::Locations::Market::SecurityCamera {

class SecurityCameraZone;

// A security camera over a guarded zone. While it works it sweeps between the ends of its yaw range,
// follows the cat within its trigger distance, and answers a grab in its zone by turning to the object
// with an alert bubble for two seconds. A projectile of the weapon mode breaks it for the rest of the run
// (the registry remembers it): particles, a flip of the mount, and the zone is freed by its listeners.
class CameraProps final
    : public engine::Component,
      public engine::Uses<Cat::ISpawnCatService, engine::Optional<ISecurityCameraService>> {
public:
    ENGINE_COMPONENT(CameraProps)
    ENGINE_FIELDS(CameraProps);

    enum class State { Follow = 0, Searching = 1, Triggered = 2 };
    enum class Direction { Left = 0, Right = 1 };

    static constexpr float NEAR_ZERO = 1e-6f;
    static constexpr float BUBBLE_TIME = 2.0f;
    static constexpr float BUBBLE_ANIMATION = 0.25f;
    static constexpr float LOOK_AT_OBJECT = 0.25f;
    static constexpr float LOOK_AT_CAT = 0.5f;
    static constexpr float BREAK_DURATION = 1.5f;

    // Raised once when the camera has started, with whether it works.
    engine::Event<bool>& Initialized() { return _initialized; }
    // Raised when the camera has finished breaking.
    engine::Event<>& CameraDisable() { return _cameraDisable; }

    void LockItemInSearchArea(bool isLocked);
    // The physics-step work: the look point, then following or the switch between following and sweeping.
    void FixedTick();

    // The seconds a turn of the head from `currentYaw` to `targetYaw` takes at the sweep's speed: the
    // difference is taken the short way round, so ends on either side of 0 turn like any others. 0 when
    // the range has equal ends.
    static float SweepDuration(float currentYaw, float targetYaw, const engine::Vector2& range,
                               float fullRotationDuration);

    // The head's local yaw in degrees (0 to 360), read from where it faces.
    float HeadYaw() const;
    SecurityCameraZone* Zone() const { return _zone.Get(); }
    engine::Transform* Head() const { return _cameraModel.Get(); }
    engine::Transform* Base() const { return _cameraBase.Get(); }
    engine::Transform* Bubble() const { return _bubble.Get(); }
    State CurrentState() const noexcept { return _state; }
    Direction NextDirection() const noexcept { return _direction; }
    bool IsActivated() const noexcept { return _activated; }
    const engine::Vector3& LookPoint() const noexcept { return _lookPoint; }
    const engine::Tween& AnimationTween() const noexcept { return _animationTween; }
    const std::string& Id() const noexcept { return _id; }
    // The followed transform (the cat's once it exists).
    void SetTarget(engine::Transform* target) { _target = engine::Ref<engine::Transform>(target); }

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> StartAsync();
    engine::Task<> SearchingAnimation();
    engine::Task<> TriggerAnimation(engine::Vector3 target);
    engine::Task<> Disable();
    engine::Task<> AnimateBrokenState(float duration);
    void HandlePick(Cat::PropsInteraction::PickLocker* locker);
    void HandleCollision(engine::Collider& other);
    bool CatInFollowRange() const;
    void StartSweep();

    engine::Event<bool> _initialized;
    engine::Event<> _cameraDisable;

    std::string _id;
    engine::Ref<SecurityCameraZone> _zone;
    engine::Ref<engine::Transform> _cameraModel;
    engine::Ref<engine::Transform> _cameraBase;
    engine::Ref<engine::Collider> _collider;
    std::vector<engine::Ref<engine::ParticleSystem>> _brokenParticles;
    float _triggerDistance = 3.0f;
    engine::Vector2 _rotationRange{-45, 45};
    float _fullRotationDuration = 3.0f;
    engine::Ref<engine::Transform> _bubble;

    State _state = State::Searching;
    Direction _direction = Direction::Right;
    engine::Ref<engine::Transform> _target;
    engine::Tween _animationTween;
    engine::Tween _bubbleTween;
    engine::Vector3 _bubbleDefaultScale{1, 1, 1};
    bool _activated = false;
    std::optional<engine::CancellationTokenSource> _ctx;
    engine::Vector3 _lookPoint;
    engine::CompositeDisposable _disposables;
    engine::EventHandle _pickHandle;
    engine::EventHandle _triggerHandle;
    // Each sweep routine runs while it is the latest one started.
    int _sweep = 0;
};

}  // namespace game::Locations::Market::SecurityCamera
