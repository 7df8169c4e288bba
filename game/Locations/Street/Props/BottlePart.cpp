/*
 * Takes a shard from dormant to removed. Awake fills in the body and collider, Enable wakes the
 * physics, and AddForce throws the shard and arms _waitForMovementFinish. The first contact after
 * that clears the flag and starts LaunchDestroy, a coroutine that waits and then destroys the
 * whole game object.
 */
#include "game/Locations/Street/Props/BottlePart.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

namespace game::Locations::Street::Props {

void BottlePart::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rigidbody));
    v(ENGINE_FIELD(_collider));
}

void BottlePart::Awake() {
    if (!_rigidbody.Get()) {
        _rigidbody = GetComponent<engine::Rigidbody>();
    }
    if (!_collider.Get()) {
        _collider = GetComponent<engine::Collider>();
    }
}

void BottlePart::Enable() {
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetEnabled(true);
    }
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
    }
}

void BottlePart::AddForce(const engine::Vector3& force) {
    if (engine::Rigidbody* body = _rigidbody.Get()) {
        // Clearing the velocity makes the throw depend on the impulse alone: for a mass of 0.5, a
        // force of 3 gives a speed of 6, under the cap of 10.
        body->SetVelocity(engine::Vector3::zero);
        body->SetMaxLinearVelocity(MAX_SPEED);
        body->AddForce(force, engine::ForceMode::Impulse);
    }
    _waitForMovementFinish = true;
}

void BottlePart::OnCollisionEnter(const engine::Collision&) {
    if (!_waitForMovementFinish) {
        return;
    }
    // Cleared first so that later bounces do not restart the countdown.
    _waitForMovementFinish = false;
    LaunchDestroy().Forget();
}

engine::Task<> BottlePart::LaunchDestroy() {
    // A repeated call cancels the earlier wait before replacing its source, so only the newest
    // countdown can destroy the shard.
    if (_cts) {
        _cts->Cancel();
    }
    _cts.emplace();
    engine::CancellationTokenSource linked =
        engine::CancellationTokenSource::CreateLinked({_cts->Token(), DestroyToken()});
    const float delay = engine::Random::Range(DESTROY_DELAY_MIN, DESTROY_DELAY_MAX);
    const engine::WaitStatus status = co_await engine::Delay(delay, linked.Token()).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;
    }
    engine::Object::Destroy(GetGameObject());
}

void BottlePart::OnDestroy() {
    if (_cts) {
        _cts->Cancel();
    }
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::BottlePart);
