/*
 * Decides which contacts break a bottle and carries out the break. Two sources write the single
 * _breakable flag, and the last write wins: connector events for pick-up and release, and the
 * weapon-mode subscription made in Start. OnCollisionEnter reads the flag and calls Crash, which
 * stops the bottle, throws the shards and disables the component. The connector handlers live from
 * OnEnable to OnDisable, the weapon subscription from Start to OnDestroy.
 */
#include "game/Locations/Street/Props/Bottle.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Locations/Street/Props/BottlePart.h"
#include "game/Locations/Street/Props/Cart.h"
#include "game/World/Weapons/Projectiles/SlingshotProjectile.h"

namespace game::Locations::Street::Props {

void Bottle::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_rigidbody));
    v(ENGINE_FIELD(_bottleFull), engine::Required);
    v(ENGINE_FIELD(_smoke));
    v(ENGINE_FIELD(_waterSplash));
    v(ENGINE_FIELD(_bottleParts));
}

engine::Rigidbody* Bottle::Body() const {
    // _rigidbody is an optional field; when it is unset, the body on the bottle's own object is
    // used.
    return _rigidbody.Get() ? _rigidbody.Get() : GetComponent<engine::Rigidbody>();
}

void Bottle::OnEnable() {
    Cat::PropsInteraction::IRigidbodyConnectorService& connector =
        *Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
    _connected = connector.BodyConnected().Add(this, &Bottle::HandleConnection);
    _released = connector.BodyReleased().Add(this, &Bottle::HandleDrop);
    _breakable = false;
}

void Bottle::OnDisable() {
    Cat::PropsInteraction::IRigidbodyConnectorService& connector =
        *Get<Cat::PropsInteraction::IRigidbodyConnectorService>();
    connector.BodyConnected().Remove(_connected);
    connector.BodyReleased().Remove(_released);
}

void Bottle::Start() {
    if (const auto& weapons = Get<engine::Optional<Weapons::IWeaponService>>()) {
        // The lambda captures this, so OnDestroy has to dispose the subscription before the bottle
        // is gone.
        _disposable = weapons->IsWeaponActive().Subscribe([this](bool active) { _breakable = active; });
    }
}

void Bottle::OnDestroy() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

void Bottle::HandleConnection(engine::Rigidbody* body) {
    engine::Rigidbody* own = Body();
    // The null test on own matters: with a null event body and no own body, the comparison alone
    // would match and the code below would dereference null.
    if (!own || body != own) {
        return;
    }
    _breakable = false;
    own->SetFreezeRotation(true);
}

void Bottle::HandleDrop(engine::Rigidbody* body, bool byClick) {
    engine::Rigidbody* own = Body();
    // A tap release returns here too, so the bottle keeps the frozen rotation and the unbreakable
    // state set at pick-up.
    if (!own || body != own || byClick) {
        return;
    }
    _breakable = true;
    own->SetFreezeRotation(false);
}

void Bottle::OnCollisionEnter(const engine::Collision& collision) {
    // Listeners hear contacts also while disabled: a shattered bottle ignores them.
    if (!Enabled() || _shattered) {
        return;
    }
    engine::GameObject* other = collision.GetGameObject();
    if (!other) {
        return;
    }
    if (other->GetComponentInParent<Cart>()) {
        return;
    }
    if (other->GetComponent<Weapons::Projectiles::SlingshotProjectile>()) {
        engine::Log::Info("Bottle {0}: hit by the slingshot stone {1}", Name(), other->Name());
        Crash();
        return;
    }
    const float speed = collision.RelativeVelocity().Magnitude();
    // The comparison is strict: with _breakable set, a contact at exactly 5 leaves the bottle
    // whole, one at 5.1 breaks it.
    if (_breakable && speed > CRASH_SPEED_THRESHOLD) {
        engine::Log::Info("Bottle {0}: hit at {1} by {2}", Name(), speed, other->Name());
        Crash();
    }
}

void Bottle::Crash() {
    if (_shattered) {
        return;
    }
    _shattered = true;
    const engine::Vector3 centre = GetTransform().Position();
    if (engine::Rigidbody* body = Body()) {
        body->SetVelocity(engine::Vector3::zero);
        body->SetIsKinematic(true);
    }
    if (engine::Collider* full = _bottleFull.Get()) {
        full->GetGameObject().SetActive(false);
    }
    engine::Transform* parent = GetTransform().Parent();
    for (const engine::Ref<BottlePart>& ref : _bottleParts) {
        BottlePart* part = ref.Get();
        if (!part) {
            continue;
        }
        engine::Vector3 direction = part->GetTransform().Position() - centre;
        // A shard at the bottle's centre has no direction to normalise, so it gets a zero impulse
        // and just falls; one offset by (0.2, 0, 0) gets (1, 0, 0) times 3.
        direction = direction.Magnitude() <= 0.00001f ? engine::Vector3::zero : direction.Normalized();
        // Each shard moves on its own from now on, beside the bottle rather than inside it.
        part->GetTransform().SetParent(parent, true);
        // Enable must precede AddForce, since a kinematic body does not respond to an impulse.
        part->Enable();
        part->AddForce(direction * SHARD_IMPULSE);
    }
    if (engine::ParticleSystem* smoke = _smoke.Get()) {
        smoke->Play();
    }
    if (engine::ParticleSystem* splash = _waterSplash.Get()) {
        splash->Play();
    }
    engine::Log::Info("Bottle {0}: shattered", Name());
    SetEnabled(false);
}

}  // namespace game::Locations::Street::Props

ENGINE_REGISTER_COMPONENT(game::Locations::Street::Props::Bottle);
