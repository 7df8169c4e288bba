#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Locations/Street/IBasketballService.h"

namespace engine {
class Camera;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game::Locations::Street {

// A ball of the street's hoop: grabbed while the ride is on, dragged within its range and thrown with a
// swipe; a gentle pull toward the rim helps it drop through. Each throw asks for the next ball; a thrown
// ball shrinks away after 4 seconds.
class BasketballBall final
    : public engine::Component,
      public engine::Uses<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>,
                          engine::Optional<IBasketballService>> {
public:
    ENGINE_COMPONENT(BasketballBall)
    ENGINE_FIELDS(BasketballBall);

    static constexpr const char* RIM = "Rim";
    static constexpr float CHANGE_SWIPE_POS_TIME = 0.3f;
    static constexpr float MAX_SWIPE_DISTANCE = 300.0f;
    static constexpr float BALL_VELOCITY_CHANGE = 0.07f;
    static constexpr float THROW_IMPULSE = 7.0f;
    static constexpr float SWIPE_X = 0.7f;
    static constexpr float SWIPE_Y = 1.0f;
    static constexpr float SWIPE_Z = 0.7f;
    static constexpr float LIFE_SECONDS = 4.0f;
    static constexpr float SHRINK_SECONDS = 0.3f;

    // The impulse of a swipe of `swipe` pixels.
    static engine::Vector3 ThrowImpulse(const engine::Vector2& swipe);
    // The velocity change toward the rim for one physics step.
    static engine::Vector3 RimPull(const engine::Vector3& ball, const engine::Vector3& rim,
                                   const engine::Vector3& counter);

    void SetRimCounterPosition(const engine::Vector3& position) noexcept { _counterPosition = position; }
    bool Interactable() const noexcept { return _interactable; }
    void SetInteractable(bool value) noexcept { _interactable = value; }
    bool Counted() const noexcept { return _counted; }
    void SetCounted(bool value) noexcept { _counted = value; }
    bool Grabbable() const;
    bool Held() const noexcept { return _held; }

    // The pointer's press on the ball, its drag and its release, in screen pixels.
    void Press(const engine::Vector2& pointer);
    void Drag(const engine::Vector2& pointer);
    void Release(const engine::Vector2& pointer);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Vector3 PointerWorld(const engine::Vector2& pointer) const;
    bool PointerOnBall(const engine::Vector2& pointer) const;
    void HandleRim(engine::Collider& other);

    engine::Vector2 _max{1, 3};
    engine::Vector2 _min{-1, 0};
    engine::Ref<engine::Collider> _collider;

    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::Camera> _camera;
    engine::Vector3 _mOffset;
    engine::Vector3 _counterPosition;
    engine::Vector2 _endTouchPosition;
    engine::Vector2 _startTouchPosition;
    engine::Vector2 _lastPointer;
    float _mZCoord = 0;
    float _timer = 0;
    engine::Tween _deathTween;
    engine::EventHandle _rimHandle;
    bool _interactable = false;
    bool _counted = false;
    bool _held = false;
};

}  // namespace game::Locations::Street
