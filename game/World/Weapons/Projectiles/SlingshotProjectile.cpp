/*
 * Turns the first contact of a launched stone into its effects and ends the flight. Initialize
 * clears what the last flight left and subscribes OnContact, which pushes the body, then either
 * reports a cat hit to the services or plays the pooled effect, and deactivates the object.
 * Initialize must run before each launch, because a stone that has hit is kinematic and
 * unsubscribed.
 */
#include "game/World/Weapons/Projectiles/SlingshotProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/ForceMode.h"
#include "game/Player/Cat/BodyPart.h"

namespace game::Weapons::Projectiles {

void SlingshotProjectile::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_collider), engine::Required);
    v(ENGINE_FIELD(_catExplosionFX));
}

void SlingshotProjectile::Construct() {
    // The base class reads this pointer in Start and ShakeCamera to find the shaker.
    _sceneEnvironmentProvider = Get<Core::SceneEnvironment::SceneEnvironmentProvider>();
}

void SlingshotProjectile::Initialize(const engine::Vector3& spawnPosition,
                                     std::shared_ptr<Utils::ObjectPool::TemplateInstancePool> vfxPool) {
    WeaponProjectile::Initialize(spawnPosition, std::move(vfxPool));
    _blastStarted = false;
    SetKinematic(false);
    // Drops an earlier subscription before its handle is overwritten; otherwise it could no longer
    // be removed.
    Unsubscribe();
    if (engine::Collider* collider = _collider.Get()) {
        _disposable = collider->CollisionEnter().Add(this, &SlingshotProjectile::OnContact);
        _subscribedCollider = _collider;
    }
}

void SlingshotProjectile::Unsubscribe() {
    if (engine::Collider* collider = _subscribedCollider.Get()) {
        collider->CollisionEnter().Remove(_disposable);
    }
    _subscribedCollider = {};
    _disposable = {};
}

void SlingshotProjectile::OnContact(const engine::Collision& collision) {
    if (_blastStarted) {
        return;
    }
    ShakeCamera(true);
    _blastStarted = true;
    SetKinematic(true);
    engine::Vector3 point = GetTransform().Position();
    // Used when the collision carries no contact points: the stone's own position, and a push
    // straight down.
    engine::Vector3 normal = engine::Vector3::up;
    if (collision.ContactCount() > 0) {
        point = collision.GetContact(0).point;
        normal = collision.GetContact(0).normal;
    }
    if (engine::Rigidbody* body = collision.GetRigidbody(); body && !body->IsKinematic()) {
        // The normal points back at the stone, so its negative pushes along the flight. On a body
        // of 1 kg this adds 7 units per second.
        body->AddForce(-normal * HIT_FORCE, engine::ForceMode::Impulse);
    }
    engine::GameObject* touched =
        collision.GetCollider() ? &collision.GetCollider()->GetGameObject() : nullptr;
    if (touched && touched->Layer() == engine::LayerMask::NameToLayer(CAT_LAYER)) {
        if (Cat::BodyPart* part = touched->GetComponent<Cat::BodyPart>();
            part && Get<Cat::ICatTapProcessor>()) {
            Get<Cat::ICatTapProcessor>()->ProcessHit(part->PartType());
        }
        if (engine::ParticleSystem* fx = _catExplosionFX.Get()) {
            // Detached because the stone is deactivated below and would take a child effect with
            // it. From then on the effect no longer dies with the stone, hence OnDestroy.
            fx->GetTransform().SetParent(nullptr, true);
            fx->GetTransform().SetPosition(point);
            fx->Play();
        }
        if (Get<IWeaponService>()) {
            Get<IWeaponService>()->ApplyWeaponPropertiesImpact(typeid(SlingshotProjectile));
        }
        engine::Log::Info("SlingshotProjectile: the stone hit the cat");
    } else {
        PlayHitEffect(point);
        engine::Log::Info("SlingshotProjectile: the stone hit {0}",
                          touched ? touched->Name() : std::string("nothing"));
    }
    _cancellationToken.Cancel();
    // OnDisable repeats this call; the second one finds no collider and does nothing.
    Unsubscribe();
    GetGameObject().SetActive(false);
}

void SlingshotProjectile::OnDisable() {
    WeaponProjectile::OnDisable();
    Unsubscribe();
}

void SlingshotProjectile::OnDestroy() {
    if (engine::ParticleSystem* fx = _catExplosionFX.Get()) {
        engine::Object::Destroy(fx->GetGameObject());
    }
}

ENGINE_REGISTER_COMPONENT(SlingshotProjectile);

}  // namespace game::Weapons::Projectiles
