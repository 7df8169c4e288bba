#pragma once

#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/InteractableObjectsBase/InteractableObject.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street::Props {

// The street's shopping cart: a ride the cat sits in and a basket for carried items.
//
// Motion is integrated by hand each frame while the cat rides: speeds are in units per 1/60 s, a
// position advances by velocity x frame time x 60, and the damping and the speed limit are applied once
// per frame (not scaled by the frame time). The cart rolls along x between the location's two cart limit
// points and tips over when it reaches one faster than CART_FALL_VELOCITY_THRESHOLD.
//
// The cart place drives a ride in this order:
//   entry:  SetShouldChangeProperty(false), SetIsFalling(false); then ThrowObjectsIfNeeded(),
//           SetIsCatInside(true) and a handler added to CartFall();
//   ride:   AddMoveForce(+1 / -1) when an arrow is pressed and every frame while it is held,
//           StopFartParticles() when it is released; CartFallAnimation() right after CartFall(side);
//   finish: ShouldChangeProperty() read for the mood reward, the CartFall handler removed,
//           SetIsCatInside(false).
// Without the cat, a carried item let go over the cart flies into the basket (Interact), and a tap on the
// cart bounces it and throws its items out to either side.
class Cart final : public engine::UsesMore<InteractableObjectsBase::InteractableObject,
                                           GameLocations::ILocationService, Cat::ICatAnimationService>,
                   public engine::ICollisionListener {
public:
    ENGINE_COMPONENT(Cart)
    ENGINE_FIELDS(Cart);

    static constexpr float INSIDE_CART_DISTANCE = 1.2f;
    static constexpr float CART_FORCE_MULTIPLIER = 0.005f;
    static constexpr float CART_MAX_SPEED = 0.16f;
    static constexpr float CART_FALL_VELOCITY_THRESHOLD = 0.12f;
    static constexpr float WIND_LINES_VELOCITY_THRESHOLD = 0.06f;
    static constexpr float CART_DAMPING = 0.0025f;
    static constexpr float CART_ROTATION_MULTIPLIER = 3.0f;
    static constexpr float WHEELS_ROTATION_MULTIPLIER = 4.0f;
    static constexpr float BOUNCE_ANIMATION_DURATION = 0.12f;
    static constexpr float CART_FALL_ANGLE = 40.0f;
    static constexpr float CART_FALL_ANGLE_SECONDARY = 5.0f;
    static constexpr float COLLISION_FORCE_MULTIPLIER = 60.0f;
    static constexpr float THROW_OBJECTS_FORCE_MULTIPLIER = 15.0f;
    static constexpr float FLY_IN_SECONDS = 0.5f;
    static constexpr float THROW_WINDOW_SECONDS = 3.0f;

    // One push: +1 right, -1 left. Ignored unless the cat rides and the cart has not tipped, and toward
    // a limit the cart already stands at; an accepted push sets ShouldChangeProperty.
    void AddMoveForce(int direction);
    void StopFartParticles();
    // Throws the items out without the bounce, when there are any (not awaited).
    void ThrowObjectsIfNeeded();
    // The tipping animation of the tilting part.
    void CartFallAnimation();

    bool IsCatInside() const noexcept { return _isCatInside; }
    void SetIsCatInside(bool value) noexcept { _isCatInside = value; }
    bool IsFalling() const noexcept { return _isFalling; }
    void SetIsFalling(bool value) noexcept { _isFalling = value; }
    bool ShouldChangeProperty() const noexcept { return _shouldChangeProperty; }
    void SetShouldChangeProperty(bool value) noexcept { _shouldChangeProperty = value; }
    // Raised once when the cart tips: +1 past the right limit, -1 past the left one.
    engine::Event<int>& CartFall() noexcept { return _cartFall; }

    // A carried item may go in when it is a collectable allowed in the cart.
    bool IsInteractable(const InteractableObjectsBase::StatableObject& object) const override;
    // The item flies into the basket (ignored while another flies in or items are thrown out).
    void Interact(InteractableObjectsBase::StatableObject& object) override;
    // A tap: the bounce, and the items thrown out.
    void HandleClick();

    // One frame of the motion (run by Update).
    void UpdateCart();

    const engine::Vector3& Velocity() const noexcept { return _velocity; }
    // Puts the integrated velocity (tests and the benchmark start rides at chosen speeds).
    void SetVelocity(const engine::Vector3& velocity) noexcept { _velocity = velocity; }
    float LeftLimitX() const noexcept { return _leftLimit.x; }
    float RightLimitX() const noexcept { return _rightLimit.x; }
    bool FlyingInProgress() const noexcept { return _flyingInProgress; }
    bool ThrowingInProgress() const noexcept { return _throwingInProgress; }
    // The bodies in the basket, gone ones included until the next throw drops them.
    const std::vector<engine::Ref<engine::Rigidbody>>& ObjectsInsideCart() const noexcept {
        return _objectsInsideCart;
    }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    engine::Task<> FlyIn(engine::Ref<engine::Rigidbody> body);
    engine::Task<> ThrowObjects(bool withBounce);
    engine::Sequence Bounce();
    void Turn();
    bool InsideCart(const engine::Rigidbody* body) const;
    void DropOutside(bool brokenBottlesToo);
    static void Play(engine::ParticleSystem* particles);
    static void Stop(engine::ParticleSystem* particles);

    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Ref<engine::Transform> _flyPoint;
    engine::Ref<engine::Transform> _insideCartPoint;
    std::vector<engine::Ref<engine::Transform>> _wheelsY;
    engine::Ref<engine::Transform> _rotateTransform;
    engine::Ref<engine::ParticleSystem> _poofParticles;
    engine::Ref<engine::ParticleSystem> _fartParticles;
    engine::Ref<engine::ParticleSystem> _windParticles;

    std::vector<engine::Ref<engine::Rigidbody>> _objectsInsideCart;
    bool _flyingInProgress = false;
    bool _throwingInProgress = false;
    engine::Tween _flyTween;
    engine::Sequence _bounceSequence;
    engine::Sequence _fallSequence;
    engine::Vector3 _initialScale{1, 1, 1};
    engine::Vector3 _velocity;
    engine::Vector3 _acceleration;
    engine::Vector3 _leftLimit;
    engine::Vector3 _rightLimit;
    bool _started = false;
    engine::EventHandle _click;
    bool _isCatInside = false;
    bool _isFalling = false;
    bool _shouldChangeProperty = false;
    engine::Event<int> _cartFall;
};

}  // namespace game::Locations::Street::Props
