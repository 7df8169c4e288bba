#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/Services/IOverlayRendererService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/Cat/SwingCatAnimationType.h"

namespace engine {
class Camera;
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::Cat {
class Cat;
class SwingCatAnimationController;
namespace PropsInteraction {
class ClickableObject;
}
}  // namespace game::Cat

namespace game::Locations::Street {

// The street swing's ride, switched on by the swing place for a visit: a tap pushes the seat, a press
// held 0.25 s grabs it and drags it up and sideways; a circle over the bar counts a use (OnCircle) and
// may throw the cat off (one in five, every time once the use broke the swing). Between rides the still
// swing shows the intact or broken pose.
class SwingController final
    : public engine::Uses<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>,
                          CameraRelated::Services::IOverlayRendererService, Cat::ISpawnCatService>,
      public engine::Component {
    ENGINE_COMPONENT(SwingController)

public:
    static constexpr float BREAK_PROBABILITY = 0.2f;
    static constexpr float SWIMING_OFFSET_X = 2.0f;
    static constexpr float SWIMING_FORCE = 10.35f;
    static constexpr float DELAY_TO_CONNECT = 0.25f;
    static constexpr float BROKEN_ANGLE = 45.0f;
    static constexpr float BROKEN_OFFSET_X = 0.2f;
    static constexpr float BROKEN_OFFSET_Y = -0.1f;
    static constexpr float HALF_OFFSET_X = 0.2f;
    static constexpr float MIN_DRAG_HEIGHT = 0.2f;
    static constexpr float DRAG_DEPTH_FACTOR = 0.95f;
    static constexpr float DRAG_RATE = 10.0f;
    static constexpr float TAP_WAIT_SECONDS = 3.0f;

    // Records the seat halves' start poses, then takes the cat.
    engine::Task<> Init();
    // The still swing's pose; ignored during a ride.
    void UpdateView(bool broken);
    // After a repair during the ride: the seat rebuilt and the cat back on it.
    void StandUp();

    int InteractCount = 0;
    bool CatOnSwing = false;
    // Counts a use; true when the swing is now broken.
    std::function<bool()> OnCircle;
    engine::Event<> OnBrokenSwingAnimationEnded;

    void HandlePointerDown();
    void HandlePointerUp();
    // A body entered the trigger above the bar.
    void HandleCircleTrigger();
    // One frame of the ride (run by Update).
    void Tick(float deltaTime);

    bool IsConnected() const noexcept { return _isConnected; }
    bool IsFalling() const noexcept { return _isBroken; }
    bool PropBroken() const noexcept { return _propBroken; }
    bool IsWaitingForTap() const noexcept { return _waitingTap; }
    bool HasCat() const { return _cat.Get() != nullptr; }
    bool HalvesJoined() const;
    engine::Transform* FirstHalf() const { return _swingTransform.Get(); }
    engine::Transform* SecondHalf() const { return _swingTransformOther.Get(); }
    const engine::Vector3& StartSwingPosition() const noexcept { return _startSwingPosition; }
    // The drag loop's target for a pointer point on the drag plane.
    engine::Vector3 DragTarget(const engine::Vector3& point) const;
    // One drag step toward `point` (what the drag loop does with the pointer's point).
    void DragToward(const engine::Vector3& point, float deltaTime);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    ENGINE_FIELDS(SwingController);

private:
    engine::Task<> Grab();
    void Connect();
    void PutCatOnSeat();
    void ApplyPose(bool broken);
    void ResetSeat();
    void JoinHalves();
    void SetKinematic(bool kinematic);
    void SetRopes(bool physical);
    void SetAnimation(Cat::SwingCatAnimationType type);
    void PlayHeadshot();
    void Rollback();
    void KillMotion();
    void SetCirclePivotAngle(float angle);

    engine::Ref<engine::Collider> _clickableCollider;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    std::vector<engine::Ref<engine::Transform>> _dynamicRopesRenderers;
    std::vector<engine::Ref<engine::Transform>> _staticRopesRenderers;
    engine::Ref<engine::Transform> _staticTree;
    engine::Ref<engine::Transform> _dynamicTree;
    engine::Ref<engine::Rigidbody> _swingRigidbody;
    engine::Ref<engine::Rigidbody> _swingRigidbodyOther;
    engine::Ref<engine::Transform> _swingRigidbodyOtherMovePoint;
    engine::Ref<engine::Collider> _swingTriggerCollider;
    engine::Ref<engine::Transform> _swingCirclePivot;
    engine::Ref<engine::Transform> _catInsidePoint;
    engine::Ref<engine::Transform> _swingCatFallPoint;
    engine::Ref<engine::Transform> _swingTransform;
    engine::Ref<engine::Transform> _swingTransformOther;
    engine::Ref<engine::ParticleSystem> _bangVFX;

    engine::Ref<Cat::SwingCatAnimationController> _catAnimationController;
    engine::Ref<engine::Transform> _swingCatTransform;
    engine::Ref<Cat::Cat> _cat;
    engine::Vector3 _startSwingPosition;
    engine::Vector3 _startSwingPositionOther;
    engine::Vector3 _startSwingLocalPosition;
    engine::Vector3 _startSwingLocalPositionOther;
    bool _initialized = false;
    engine::Vector3 _catWorldPosition;
    engine::Vector3 _catStartScale{1, 1, 1};
    engine::Ref<engine::Camera> _camera;
    engine::Plane _plane;
    bool _isConnected = false;
    bool _isBroken = false;
    bool _propBroken = false;
    bool _rideOn = false;
    bool _waitingTap = false;
    float _tapWaited = 0.0f;
    float _circleAngle = 0.0f;
    std::optional<engine::CancellationTokenSource> _cts;
    int _grabGeneration = 0;
    std::optional<engine::CancellationTokenSource> _rollback;
    engine::Sequence _catSequence;
    engine::Sequence _swingSequence;
    engine::Tween _tween;
    engine::Tween _tweenOther;
    engine::EventHandle _down;
    engine::EventHandle _up;
    engine::EventHandle _trigger;
};

}  // namespace game::Locations::Street
