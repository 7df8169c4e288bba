/*
 * Moves the cart while the cat rides it and runs the basket that items fly into and are thrown out
 * of. Pushes add to an acceleration that UpdateCart() uses up once per frame to get the velocity,
 * the position, the heading and the effects, or to tip the cart and raise CartFall. The basket
 * works through two coroutines, FlyIn() and ThrowObjects(), which exclude each other through
 * _flyingInProgress and _throwingInProgress. Both wait on DestroyToken() and touch no member once
 * the wait ends in anything but Completed.
 */
#include "game/Locations/Street/Props/Cart.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/Locations/Street/Props/Bottle.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/CollectableCreator/Collectable.h"
#include "game/World/GameLocations/LocationObjectsProvider.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Street::Props {

// The wheels and the particles may be left out of a template: Turn() skips empty wheel references,
// and Play() and Stop() accept null.
void Cart::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_clickable), engine::Required);
    v(ENGINE_FIELD(_flyPoint), engine::Required);
    v(ENGINE_FIELD(_insideCartPoint), engine::Required);
    v(ENGINE_FIELD(_wheelsY));
    v(ENGINE_FIELD(_rotateTransform), engine::Required);
    v(ENGINE_FIELD(_poofParticles));
    v(ENGINE_FIELD(_fartParticles));
    v(ENGINE_FIELD(_windParticles));
}

void Cart::Start() {
    if (auto* clickable = _clickable.Get()) {
        _click = clickable->OnClick().Add(this, &Cart::HandleClick);
    }
    const engine::Vector3 here = GetTransform().Position();
    // Both limits start at the cart's own position. If the location has no limit points the range
    // stays zero wide, and AddMoveForce() then refuses pushes in both directions because x is
    // already at each limit.
    _leftLimit = here;
    _rightLimit = here;
    const GameLocations::LocationObjectsProvider* provider =
        Get<GameLocations::ILocationService>()->CurrentObjectsProvider();
    if (provider && provider->CartLeftLimitPoint.Get() && provider->CartRightLimitPoint.Get()) {
        _leftLimit = provider->CartLeftLimitPoint->Position();
        _rightLimit = provider->CartRightLimitPoint->Position();
    } else {
        engine::Log::Warning("Cart {0}: the location has no cart limit points; the cart stays where it is",
                             Name());
    }
    // Kept for Bounce(), which scales from this value and not from the current one, so a bounce
    // cut short cannot distort the next.
    _initialScale = GetTransform().LocalScale();
    _started = true;
}

// Waits for Start(), because UpdateCart() clamps the position to limits that are read there.
void Cart::Update() {
    if (_started) {
        UpdateCart();
    }
}

void Cart::OnDestroy() {
    if (auto* clickable = _clickable.Get()) {
        clickable->OnClick().Remove(_click);
    }
    // The tweens move transforms of the cart and of the item flying in, so they must not outlive
    // the cart.
    _flyTween.Kill();
    _bounceSequence.Kill();
    _fallSequence.Kill();
}

// The IsPlaying() check matters because a held arrow gets here every frame; the effect runs on and
// is not started anew each time.
void Cart::Play(engine::ParticleSystem* particles) {
    if (particles && !particles->IsPlaying()) {
        particles->Play();
    }
}

void Cart::Stop(engine::ParticleSystem* particles) {
    if (particles && particles->IsPlaying()) {
        particles->Stop();
    }
}

void Cart::AddMoveForce(int direction) {
    if (!_isCatInside || _isFalling) {
        return;
    }
    const float x = GetTransform().Position().x;
    // Only the limit in the push's own direction counts, so a cart standing at the right limit can
    // still be pushed left.
    if ((direction > 0 && x >= _rightLimit.x) || (direction < 0 && x <= _leftLimit.x)) {
        return;
    }
    // Pushes add up until the next UpdateCart(). One push per frame gains 0.005 and loses 0.0025
    // to damping, so a held arrow adds 0.0025 a frame.
    _acceleration += engine::Vector3(CART_FORCE_MULTIPLIER * static_cast<float>(direction), 0, 0);
    Play(_fartParticles.Get());
    _shouldChangeProperty = true;
}

void Cart::StopFartParticles() {
    Stop(_fartParticles.Get());
}

void Cart::UpdateCart() {
    // Clearing the motion here, not in SetIsCatInside(), means that a ride's speed is gone on the
    // first update after the cat leaves.
    if (!_isCatInside) {
        _velocity = engine::Vector3::zero;
        _acceleration = engine::Vector3::zero;
        Stop(_windParticles.Get());
        return;
    }
    // A tipped cart stays frozen until SetIsFalling(false); the end of the fall animation does not
    // release it.
    if (_isFalling) {
        Stop(_fartParticles.Get());
        Stop(_windParticles.Get());
        return;
    }
    _velocity += _acceleration;
    // Damping shortens the velocity without turning it. A speed of 0.0025 or less becomes exactly
    // zero, as subtracting the full step would push the cart backwards.
    if (_velocity.Magnitude() > CART_DAMPING) {
        _velocity -= _velocity.Normalized() * CART_DAMPING;
    } else {
        _velocity = engine::Vector3::zero;
    }
    // The cap comes after damping, so a held arrow settles at the limit: 0.16 + 0.005 - 0.0025 =
    // 0.1625, cut to 0.16.
    if (_velocity.Magnitude() > CART_MAX_SPEED) {
        _velocity = _velocity.Normalized() * CART_MAX_SPEED;
    }
    engine::Transform& transform = GetTransform();
    // Frame time x 60 is 1 at 60 frames per second, so the top speed of 0.16 covers 9.6 units in a
    // second.
    engine::Vector3 target = transform.Position() + _velocity * (engine::Time::DeltaTime() * 60.0f);
    const float speed = _velocity.Magnitude();
    // Judged on the unclamped target, since after clamping it could not lie past a limit. Both
    // comparisons are strict: arriving at exactly 0.12 only stops the cart.
    if ((target.x > _rightLimit.x || target.x < _leftLimit.x) && speed > CART_FALL_VELOCITY_THRESHOLD) {
        // The state is settled before CartFall is raised, so a handler already sees a tipped cart
        // at rest. The return leaves the cart at its last position, short of the limit it would
        // have crossed.
        _isFalling = true;
        _acceleration = engine::Vector3::zero;
        _velocity = engine::Vector3::zero;
        engine::Log::Info("Cart {0}: tipped over at the {1} limit", Name(),
                          target.x > _rightLimit.x ? "right" : "left");
        _cartFall.Raise(target.x > _rightLimit.x ? 1 : -1);
        return;
    }
    // A slow arrival is held at the limit. The velocity is not cleared there; damping wears it
    // down over the next frames.
    target.x = engine::Mathf::Clamp(target.x, _leftLimit.x, _rightLimit.x);
    transform.SetPosition(target);
    Cat::ICatAnimationService& animations = *Get<Cat::ICatAnimationService>();
    animations.SetCartMoveSpeed(speed / CART_MAX_SPEED);
    // A cart at rest reports 0, the same value as one rolling left.
    animations.SetCartDirection(_velocity.x > 0 ? 1.0f : 0.0f);
    // Used up for this frame; left in place, a single push would go on accelerating the cart.
    _acceleration = engine::Vector3::zero;
    Turn();
    if (speed > WIND_LINES_VELOCITY_THRESHOLD) {
        Play(_windParticles.Get());
    } else {
        Stop(_windParticles.Get());
    }
}

void Cart::Turn() {
    // Below a speed of 0.00001 there is no usable direction to look along, so the cart keeps its
    // heading.
    if (_velocity.SqrMagnitude() < 1e-10f) {
        return;
    }
    const engine::Quaternion target =
        engine::Quaternion::LookRotation(_velocity.Normalized(), engine::Vector3::up);
    const engine::Vector3 targetEuler = target.EulerAngles();
    const float speed = _velocity.Magnitude();
    // The share of the turn made per frame grows with speed: 0.16 x 3 = 0.48 at full speed. The
    // cap at 1 keeps it from turning past the target.
    const float t = std::min(speed * CART_ROTATION_MULTIPLIER, 1.0f);
    engine::Transform& transform = GetTransform();
    const engine::Vector3 current = transform.Rotation().EulerAngles();
    transform.SetRotation(engine::Quaternion::Euler(current + (targetEuler - current) * t));
    const engine::Quaternion heading = engine::Quaternion::Euler(0, targetEuler.y, 0);
    const float wheelT = std::min(speed * WHEELS_ROTATION_MULTIPLIER, 1.0f);
    // Wheels turn in world space toward the yaw alone and faster than the cart, by 0.16 x 4 = 0.64
    // of the way at full speed.
    for (const engine::Ref<engine::Transform>& wheel : _wheelsY) {
        if (engine::Transform* w = wheel.Get()) {
            w->SetRotation(engine::Quaternion::Lerp(w->Rotation(), heading, wheelT));
        }
    }
}

void Cart::OnCollisionEnter(const engine::Collision& collision) {
    if (!_isCatInside || _isFalling) {
        return;
    }
    if (engine::Rigidbody* body = collision.GetRigidbody()) {
        // The factor of 60 turns units per 1/60 s into units per second: a velocity of 0.1 gives
        // an impulse of 6, which moves light bodies faster than heavy ones.
        body->AddForce(_velocity * COLLISION_FORCE_MULTIPLIER, engine::ForceMode::Impulse);
    }
}

// Rocks the tilting part to 40 degrees and back, then to 5 and back, 0.6 s in all. The cart's own
// transform is left alone, as Turn() sets its rotation.
void Cart::CartFallAnimation() {
    _fallSequence.Kill();
    engine::Transform* tilt = _rotateTransform.Get();
    if (!tilt) {
        return;
    }
    _fallSequence = engine::Tweens::Sequence();
    _fallSequence
        .Append(
            engine::Tweens::LocalRotate(*tilt, {CART_FALL_ANGLE, 0, 0}, 0.2f).SetEase(engine::Ease::OutCubic))
        .Append(
            engine::Tweens::LocalRotate(*tilt, engine::Vector3::zero, 0.2f).SetEase(engine::Ease::InCubic))
        .Append(engine::Tweens::LocalRotate(*tilt, {CART_FALL_ANGLE_SECONDARY, 0, 0}, 0.1f)
                    .SetEase(engine::Ease::InCubic))
        .Append(
            engine::Tweens::LocalRotate(*tilt, engine::Vector3::zero, 0.1f).SetEase(engine::Ease::InCubic));
}

// Interact() does not repeat this test, so callers have to ask here first.
bool Cart::IsInteractable(const InteractableObjectsBase::StatableObject& object) const {
    const auto* collectable = object.GetComponent<CollectableCreator::Collectable>();
    return collectable && collectable->CanPutInCart();
}

void Cart::Interact(InteractableObjectsBase::StatableObject& object) {
    if (_flyingInProgress || _throwingInProgress) {
        return;
    }
    // Set before the coroutine starts so that a second item is refused at once. Without a body no
    // flight will clear it, hence the reset below.
    _flyingInProgress = true;
    engine::Rigidbody* body = nullptr;
    if (const auto* collectable = object.GetComponent<CollectableCreator::Collectable>()) {
        body = collectable->GetRigidbody();
    }
    if (!body) {
        body = object.GetComponent<engine::Rigidbody>();
    }
    if (!body) {
        _flyingInProgress = false;
        return;
    }
    FlyIn(engine::Ref<engine::Rigidbody>(body)).Forget();
}

engine::Task<> Cart::FlyIn(engine::Ref<engine::Rigidbody> body) {
    _flyTween.Kill();
    // The target is fixed when the flight begins and does not follow the cart afterwards.
    const engine::Vector3 point = _flyPoint.Get() ? _flyPoint->Position() : GetTransform().Position();
    _flyTween = engine::Tweens::Move(body->GetTransform(), point, FLY_IN_SECONDS);
    const engine::WaitStatus status = co_await _flyTween.WithCancellation(DestroyToken()).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;  // the cart is gone: nothing of it is touched
    }
    // Freed before the item is looked at, so an item destroyed on its way cannot block the basket.
    _flyingInProgress = false;
    engine::Rigidbody* item = body.Get();
    if (!item) {
        engine::Log::Info("Cart {0}: the item flying in was destroyed on its way", Name());
        co_return;
    }
    // The tween moved the transform while the body kept gathering velocity, so the body is placed
    // at the point and stilled before it counts as loaded.
    item->SetPosition(point);
    item->SetVelocity(engine::Vector3::zero);
    _objectsInsideCart.emplace_back(item);
    engine::Log::Info("Cart {0}: {1} is in the basket", Name(), item->GetGameObject().Name());
}

void Cart::HandleClick() {
    ThrowObjects(true).Forget();
}

void Cart::ThrowObjectsIfNeeded() {
    if (!_objectsInsideCart.empty()) {
        ThrowObjects(false).Forget();
    }
}

// A null body is outside, and a distance of exactly 1.2 is still inside.
bool Cart::InsideCart(const engine::Rigidbody* body) const {
    const engine::Vector3 inside =
        _insideCartPoint.Get() ? _insideCartPoint->Position() : GetTransform().Position();
    return body && (body->Position() - inside).Magnitude() <= INSIDE_CART_DISTANCE;
}

// Prunes destroyed, dying and distant bodies. ThrowObjects() calls it before the throw, to push
// only what is really there, and after the window, when bottles whose component is disabled go as
// well.
void Cart::DropOutside(bool brokenBottlesToo) {
    std::erase_if(_objectsInsideCart, [this, brokenBottlesToo](const engine::Ref<engine::Rigidbody>& ref) {
        const engine::Rigidbody* body = ref.Get();
        if (!body || body->IsDestroyRequested() || !InsideCart(body)) {
            return true;
        }
        if (brokenBottlesToo) {
            const auto* bottle = body->GetComponent<Bottle>();
            return bottle && !bottle->Enabled();
        }
        return false;
    });
}

engine::Sequence Cart::Bounce() {
    _bounceSequence.Kill();
    engine::Transform& transform = GetTransform();
    const engine::Vector3 s = _initialScale;
    // Depth follows the x factor, so the cart widens evenly as it flattens: an initial scale of 1
    // goes to (1.3, 0.6, 1.3) first. The last of the four steps restores the initial scale after
    // 0.48 s.
    const auto step = [&transform, &s](float x, float y) {
        return engine::Tweens::Scale(transform, {s.x * x, s.y * y, s.z * x}, BOUNCE_ANIMATION_DURATION)
            .SetEase(engine::Ease::InOutSine);
    };
    _bounceSequence = engine::Tweens::Sequence();
    _bounceSequence.Append(step(1.3f, 0.6f))
        .Append(step(0.8f, 1.2f))
        .Append(step(1.1f, 0.9f))
        .Append(step(1, 1));
    return _bounceSequence;
}

engine::Task<> Cart::ThrowObjects(bool withBounce) {
    if (_flyingInProgress || _throwingInProgress) {
        co_return;
    }
    _throwingInProgress = true;
    DropOutside(false);
    if (_objectsInsideCart.empty()) {
        // An empty cart holds the throw flag only for the bounce, or not at all beyond this call
        // when there is none.
        if (withBounce) {
            engine::Sequence bounce = Bounce();
            const engine::WaitStatus bounced = co_await bounce.WithCancellation(DestroyToken()).NoThrow();
            if (bounced != engine::WaitStatus::Completed) {
                co_return;
            }
        }
        _throwingInProgress = false;
        co_return;
    }
    Play(_poofParticles.Get());
    for (const engine::Ref<engine::Rigidbody>& ref : _objectsInsideCart) {
        engine::Rigidbody* body = ref.Get();
        if (!body) {
            continue;
        }
        const float side = engine::Random::Value() < 0.5f ? -1.0f : 1.0f;
        // The impulse is multiplied by the mass, so every item leaves equally fast: for a mass of
        // 0.5 it is 7.5 up and 7.5 sideways, which makes 15 each way.
        body->AddForce(engine::Vector3(-side, 1, 0) * (THROW_OBJECTS_FORCE_MULTIPLIER * body->Mass()),
                       engine::ForceMode::Impulse);
    }
    engine::Log::Info("Cart {0}: threw out {1} item(s)", Name(), _objectsInsideCart.size());
    if (withBounce) {
        Bounce();
    }
    // The list is kept during the window because a thrown item may fall back in. Those still
    // within reach afterwards stay loaded, and new items and taps are refused until then.
    const engine::WaitStatus waited = co_await engine::Delay(THROW_WINDOW_SECONDS, DestroyToken()).NoThrow();
    if (waited != engine::WaitStatus::Completed) {
        co_return;  // the cart is gone with its location
    }
    DropOutside(true);
    _throwingInProgress = false;
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::Cart);
