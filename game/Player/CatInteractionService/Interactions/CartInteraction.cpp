/*
 * Seats the cat in the cart, gives the cart a callback that tips the cat out, and walks the cat
 * away after either ending. Start must run first, because it stores the arguments, the cat's
 * transform and the start position that the later steps read. CartFall raises _waitUntil once its
 * delays have passed, which ends the wait before Finish. Finish and Cancel share WalkBack and
 * differ in the token, in _isCancel and in what keeps the object alive.
 */
#include "game/Player/CatInteractionService/Interactions/CartInteraction.h"

#include <typeinfo>
#include <vector>

#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "game/Care/Properties/MoodProperty.h"
#include "game/Player/Cat/Cat.h"
#include "game/World/GameLocations/LocationSwitchData.h"

namespace game::CatInteractionService::Interactions {

using Cat::CatAnimation;

// The location event holds a raw this, so the handler has to be removed before the object goes.
// _cartArguments is null here when Start never ran or threw.
CartInteraction::~CartInteraction() {
    Unsubscribe();
    if (_cartArguments) {
        _cartArguments->CartFallAction.Set(nullptr);
    }
}

engine::Task<> CartInteraction::Start(const InteractionArguments& arguments,
                                      engine::CancellationToken token) {
    // Kept for CartFall, which the cart calls later without a token of its own.
    _cancellationToken = token;
    _cartArguments = ArgumentAt<Arguments::CartInteractionArguments>(arguments, 0);
    // ArgumentAt gives null both for a missing argument and for one of another class. Start is no
    // coroutine, so the exception leaves the call itself, before the cat has been touched.
    if (!_cartArguments) {
        throw std::bad_cast();
    }
    if (_cartArguments->ThrowObjectsIfNeededAction) {
        _cartArguments->ThrowObjectsIfNeededAction();
    }
    engine::Transform& transform = Get<Cat::ISpawnCatService>()->GetCat().GetTransform();
    _ragdollTransform = &transform;
    // Read before the cat is put on the seat; WalkBack takes the y and z of its target from here.
    _startPosition = transform.Position();
    if (engine::Transform* seat = _cartArguments->CatInsidePositionTransform.Get()) {
        // As a child of the seat with zero local offset and rotation, the cat sits exactly on it
        // and follows every movement of the cart.
        transform.SetParent(seat, true);
        transform.SetLocalPosition(engine::Vector3::zero);
        transform.SetLocalRotation(engine::Quaternion::identity);
    }
    Get<Cat::ICatAnimationService>()->SetCatAnimation(CatAnimation::CART).Forget();
    if (_cartArguments->StartAction) {
        _cartArguments->StartAction();
    }
    // The callback is stored in the arguments, which this object owns, so a shared pointer in it
    // would form a cycle and neither would be freed. The locked pointer is handed on to CartFall.
    std::weak_ptr<CartInteraction> weak = weak_from_this();
    _cartArguments->CartFallAction.Set([weak](int direction) {
        if (std::shared_ptr<CartInteraction> self = weak.lock()) {
            self->CartFall(direction, self).Forget();
        }
    });
    _locationHandle = Get<GameLocations::ILocationService>()->LocationLoadingStarted().Add(
        this, &CartInteraction::OnLocationLoadingStarted);
    _subscribed = true;
    return engine::Task<>::Completed();
}

// The unnamed parameter lives in the coroutine frame and so holds the object across the delays.
engine::Task<> CartInteraction::CartFall(int direction, std::shared_ptr<CartInteraction>) {
    _moveTween.Kill();
    _rotationTween.Kill();
    engine::Transform* transform = _ragdollTransform.Get();
    if (!transform) {
        co_return;
    }
    engine::Log::Info("CartInteraction: the cart tips, the cat falls out");
    // The direction sets the side of the fall. With the cat at (4, 1, 0) and direction -1 the arc
    // passes (2, 1, 0) and ends at (1, 0, 0); the end height is always 0, whatever the seat's
    // height.
    const engine::Vector3 p = transform->Position();
    const float d = static_cast<float>(direction);
    std::vector<engine::Vector3> arc{{p.x + 2.0f * d, p.y, p.z}, {p.x + 3.0f * d, 0.0f, p.z}};
    _moveTween = engine::Tweens::Path(*transform, std::move(arc), FALL_DURATION, engine::PathType::CatmullRom,
                                      engine::PathMode::Full3D, 10)
                     .SetEase(engine::Ease::Linear);
    if (_cartArguments && _cartArguments->CartFallAnimation) {
        _cartArguments->CartFallAnimation();
    }
    const auto& animations = Get<Cat::ICatAnimationService>();
    animations->SetCatAnimation(CatAnimation::CART_FALL).Forget();
    const engine::CancellationToken token = _cancellationToken;
    const engine::WaitStatus fell = co_await engine::Delay(FALL_END_DELAY, token).NoThrow();
    // A cancelled delay ends the fall without raising _waitUntil, here and after the two waits
    // below, so none of the remaining steps run.
    if (fell != engine::WaitStatus::Completed) {
        co_return;
    }
    animations->SetCatAnimation(CatAnimation::CART_FALL_END).Forget();
    const engine::WaitStatus landed = co_await engine::Delay(PARTICLES_DELAY, token).NoThrow();
    if (landed != engine::WaitStatus::Completed) {
        co_return;
    }
    if (engine::ParticleSystem* particles = Get<Cat::ISpawnCatService>()->GetCat().FallingParticleSystem()) {
        particles->Play();
    }
    const engine::WaitStatus rested = co_await engine::Delay(LANDED_DURATION, token).NoThrow();
    if (rested != engine::WaitStatus::Completed) {
        co_return;
    }
    _waitUntil = true;
}

// The caller's token can stop this walk, and the task then throws OperationCanceled.
engine::Task<> CartInteraction::Finish(const InteractionArguments&, engine::CancellationToken token) {
    return WalkBack(std::move(token), nullptr);
}

void CartInteraction::Cancel(const InteractionArguments&) {
    Get<Cat::ICatAnimationService>()->SetCatAnimation(CatAnimation::FORCE_IDLE).Forget();
    // Set before WalkBack, which reads it to choose the short return. The empty token keeps the
    // walk independent of the cancelled run, and shared_from_this holds the object because nobody
    // awaits the forgotten task.
    _isCancel = true;
    WalkBack(engine::CancellationToken{}, shared_from_this()).Forget();
}

engine::Task<> CartInteraction::WalkBack(engine::CancellationToken token, std::shared_ptr<CartInteraction>) {
    if (_cartArguments) {
        if (_cartArguments->FinishAction) {
            _cartArguments->FinishAction();
        }
        // From here on a tipping cart can no longer start a fall, which would kill the walk's
        // tween.
        _cartArguments->CartFallAction.Set(nullptr);
    }
    _moveTween.Kill();
    _rotationTween.Kill();
    // A missing ShouldChangeProperty counts as no. The gain does not depend on _isCancel, so a
    // cancelled ride can earn it too.
    if (_cartArguments && _cartArguments->ShouldChangeProperty && _cartArguments->ShouldChangeProperty()) {
        if (auto mood =
                Get<Properties::IPropertiesProvider>()->Properties().Get<Properties::MoodProperty>()) {
            mood->UpdateLevelValue(MOOD_DIFF);
            engine::Log::Info("CartInteraction: the ride gives mood");
        }
    }
    engine::Transform* transform = _ragdollTransform.Get();
    const engine::Transform* floor = _cartArguments ? _cartArguments->CartFloorTransform.Get() : nullptr;
    // Without a cat there is nothing to walk, and this early return has to drop the subscription
    // itself.
    if (!transform) {
        Unsubscribe();
        co_return;
    }
    // Only x comes from the cart's floor. With the floor at (7, 0, 2) and a start at (1, 0.5, -3)
    // the target is (7, 0.5, -3), so the cat returns to its old height and depth beside the cart's
    // present place. Without a floor the cat's own x is used.
    const engine::Vector3 floorPosition = floor ? floor->Position() : transform->Position();
    const engine::Vector3 target{floorPosition.x, _startPosition.y, _startPosition.z};
    transform->SetParent(nullptr, true);
    // A cancelled ride may leave the cat still on the seat, so it is set upright and placed next
    // to the floor point at once. After a normal ending it turns during the first 0.3 s of the 1.5
    // s walk.
    if (_isCancel) {
        transform->SetLocalRotation(engine::Quaternion::identity);
        transform->SetPosition(floorPosition + engine::Vector3::back);
        _moveTween = engine::Tweens::Move(*transform, target, CANCEL_RETURN_DURATION);
    } else {
        _rotationTween = engine::Tweens::Rotate(*transform, engine::Vector3::zero, TURN_DURATION);
        _moveTween = engine::Tweens::Move(*transform, target, RETURN_DURATION);
    }
    const auto& animations = Get<Cat::ICatAnimationService>();
    animations->SetCatAnimation(CatAnimation::WALK).Forget();
    // The completion callback holds the service and not this, so it does not depend on the
    // object's lifetime.
    std::shared_ptr<Cat::ICatAnimationService> idle = animations;
    _moveTween.OnComplete([idle] { idle->SetCatAnimation(CatAnimation::FORCE_IDLE).Forget(); });
    // True only while the move is awaited; the location handler acts on nothing else.
    _walking = true;
    const engine::WaitStatus walked = co_await _moveTween.WithCancellation(token).NoThrow();
    _walking = false;
    // Done before the throw below, so that a cancelled walk unsubscribes as well. Only the
    // Canceled status becomes an exception; any other end of the move returns normally.
    Unsubscribe();
    if (walked == engine::WaitStatus::Canceled) {
        throw engine::OperationCanceled();
    }
}

void CartInteraction::OnLocationLoadingStarted(const GameLocations::LocationSwitchData&) {
    // The walk belongs to the location it started in. Killing the move resumes the walk, which may let go
    // of this interaction's last owner: the handles are taken first and nothing of this is touched after.
    if (!_walking) {
        return;
    }
    const auto move = _moveTween;
    const auto rotation = _rotationTween;
    rotation.Kill();
    move.Kill();
}

// Safe to call repeatedly: WalkBack and the destructor both do, and the flag lets only the first
// call after Start remove the handle.
void CartInteraction::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    if (const auto& location = Get<GameLocations::ILocationService>()) {
        location->LocationLoadingStarted().Remove(_locationHandle);
    }
}

}  // namespace game::CatInteractionService::Interactions
