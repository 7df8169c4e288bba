/*
 * Throws a piece of pipe and clears it away: AddForce() frees the body and arms a flag, the next
 * collision starts the removal delay, and the object is destroyed when the delay completes.
 */
#include "game/Locations/Street/Pipe/PipePart.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game::Locations::Street::Pipe {

void PipePart::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rigidbody), engine::Required);
    v(ENGINE_FIELD(_collider), engine::Required);
}

void PipePart::AddForce(const engine::Vector3& force) {
    if (auto* collider = _collider.Get()) {
        collider->SetEnabled(true);
    }
    if (auto* body = _rigidbody.Get()) {
        // Must come before the impulse, because a kinematic body does not respond to forces.
        body->SetIsKinematic(false);
        body->SetVelocity(engine::Vector3::zero);
        body->SetMaxLinearVelocity(MAX_SPEED);
        body->AddForce(force, engine::ForceMode::Impulse);
    }
    _waitForMovementFinish = true;
}

void PipePart::OnCollisionEnter(const engine::Collision&) {
    // Contacts before the throw are ignored, and later bounces do not restart the delay.
    if (!_waitForMovementFinish) {
        return;
    }
    _waitForMovementFinish = false;
    RemoveLater().Forget();
}

engine::Task<> PipePart::RemoveLater() {
    // Cancels an earlier wait, so a piece thrown again gets a full new delay after its next
    // contact.
    _cts.Cancel();
    _cts = engine::CancellationTokenSource::CreateLinked({DestroyToken()});
    const engine::WaitStatus status = co_await engine::Delay(DESTROY_DELAY, _cts.Token()).NoThrow();
    // A cancelled wait must not destroy the object.
    if (status == engine::WaitStatus::Completed) {
        engine::Object::Destroy(GetGameObject());
    }
}

void PipePart::OnDestroy() {
    _cts.Cancel();
}

}  // namespace game::Locations::Street::Pipe

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Pipe::PipePart);
