/*
 * Switches the shovel's collider to allow or bar picking it up, and runs its dig animation as a
 * task that the _isDigging flag keeps to one at a time. Collider and animator may be unset; the
 * calls that need them then do nothing.
 */
#include "game/Locations/Street/Props/Shovel.h"

#include "engine/anim/Animator.h"
#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game::Locations::Street::Props {

void Shovel::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_collider));
    v(ENGINE_FIELD(_animator));
    v(ENGINE_FIELD(_rigidbody));
}

void Shovel::DisablePickOpportunity() {
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetEnabled(false);
    }
}

void Shovel::EnablePickOpportunity() {
    if (engine::Collider* collider = _collider.Get()) {
        collider->SetEnabled(true);
    }
}

engine::Rigidbody* Shovel::Rigidbody() const {
    return _rigidbody.Get() ? _rigidbody.Get() : GetComponent<engine::Rigidbody>();
}

void Shovel::Trigger(const char* name) {
    if (engine::Animator* animator = _animator.Get()) {
        animator->SetTrigger(name);
    }
}

engine::Task<> Shovel::PlayDigAnimation() {
    if (_isDigging) {
        co_return;
    }
    // Set before the first wait, so a second call made while this one is suspended returns at once
    // and does not send the trigger again.
    _isDigging = true;
    Trigger(ANIMATION_TRIGGER);
    const engine::WaitStatus status = co_await engine::Delay(ANIMATION_DURATION, DestroyToken()).NoThrow();
    if (status != engine::WaitStatus::Completed) {
        co_return;  // the shovel is gone
    }
    _isDigging = false;
}

void Shovel::SetIdleState() {
    Trigger(ANIMATION_IDLE);
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::Shovel);
