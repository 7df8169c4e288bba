/*
 * Runs a firecracker from launch to explosion. The first contact lights a fuse instead of
 * exploding at once; when it ends, Explosion plays the effects, lets the cat react, pushes nearby
 * bodies, announces the blast position and deactivates the object. Initialize makes the object
 * ready for another flight, and OnDisable drops the collision subscription if the flight ends
 * early.
 */
#include "game/World/Weapons/Projectiles/PetardProjectile.h"

#include <array>

#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Physics.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/CatStateMachine/States/CatInteractionState.h"
#include "game/World/Weapons/Projectiles/CatLookup.h"

namespace game::Weapons::Projectiles {

void PetardProjectile::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_collider), engine::Required);
    v(ENGINE_FIELD(_blastLayerMask));
}

void PetardProjectile::Construct() {
    _sceneEnvironmentProvider = Get<Core::SceneEnvironment::SceneEnvironmentProvider>();
}

void PetardProjectile::Initialize(const engine::Vector3& spawnPosition,
                                  std::shared_ptr<Utils::ObjectPool::TemplateInstancePool> vfxPool) {
    WeaponProjectile::Initialize(spawnPosition, std::move(vfxPool));
    _blastStarted = false;
    // Removes the handler of an earlier flight, so a reused firecracker hears each contact once.
    Unsubscribe();
    if (engine::Collider* collider = _collider.Get()) {
        _disposable = collider->CollisionEnter().Add(this, &PetardProjectile::OnContact);
        _subscribedCollider = _collider;
    }
}

void PetardProjectile::Unsubscribe() {
    if (engine::Collider* collider = _subscribedCollider.Get()) {
        collider->CollisionEnter().Remove(_disposable);
    }
    // Clearing both makes a repeated call harmless, as when OnDisable follows an explosion.
    _subscribedCollider = {};
    _disposable = {};
}

void PetardProjectile::OnContact(const engine::Collision& /*collision*/) {
    if (_blastStarted) {
        return;
    }
    Explosion().Forget();
}

engine::Task<> PetardProjectile::Explosion() {
    // Set before the wait, so bounces while the fuse burns do not light a second one.
    _blastStarted = true;
    const engine::Ref<PetardProjectile> self(this);
    const engine::WaitStatus status =
        co_await engine::Delay(FUSE_SECONDS, _cancellationToken.Token()).NoThrow();
    // If the flight was canceled or the object destroyed while the fuse burned, nothing explodes.
    if (status == engine::WaitStatus::Canceled || !self) {
        co_return;
    }
    ShakeCamera(false);
    // Read after the fuse, so the blast happens where the firecracker has rolled to, not where it
    // first touched.
    const engine::Vector3 position = GetTransform().Position();
    PlayHitEffect(position);
    CatFeedback();
    Push();
    if (Get<IWeaponService>()) {
        engine::Event<engine::Vector3>& blast = Get<IWeaponService>()->WeaponBlastAction();
        if (!blast.Empty()) {
            blast.Raise(position);
        }
    }
    engine::Log::Info("PetardProjectile: exploded at ({0}, {1}, {2})", position.x, position.y, position.z);
    // Ends whatever else still waits on this flight's token before the object is switched off.
    _cancellationToken.Cancel();
    Unsubscribe();
    GetGameObject().SetActive(false);
}

void PetardProjectile::CatFeedback() {
    Cat::Cat* cat = TryGetCat(Get<Cat::ISpawnCatService>().get());
    const auto& animations = Get<Cat::CatAnimationService>();
    if (!cat) {
        return;
    }
    // A cat in its interaction state is left out entirely: no impact and no animation.
    if (dynamic_cast<Cat::CatInteractionState*>(cat->CurrentState())) {
        return;
    }
    // Both sides of the comparison are squared, so no root is needed. A cat exactly at the limit
    // counts as hit; one farther away is only scared, at whatever distance.
    const float sqrDistance = (cat->GetTransform().Position() - GetTransform().Position()).SqrMagnitude();
    if (sqrDistance <= CAT_HIT_SQR_DISTANCE) {
        if (Get<IWeaponService>()) {
            Get<IWeaponService>()->ApplyWeaponPropertiesImpact(typeid(PetardProjectile));
        }
        if (animations) {
            animations->PlayRandomExplosionAnimation();
        }
    } else if (animations) {
        animations->SetCatAnimation(Cat::CatAnimation::ScaryNotLooped).Forget();
    }
}

void PetardProjectile::Push() {
    // The query fills this fixed array without allocating, so at most MAX_PUSHED colliders are
    // handled in one blast.
    std::array<engine::Collider*, MAX_PUSHED> found{};
    const engine::Vector3 centre = GetTransform().Position();
    const std::size_t count =
        engine::Physics::OverlapSphereNonAlloc(centre, EXPLOSION_RADIUS, found, _blastLayerMask);
    for (std::size_t i = 0; i < count; ++i) {
        engine::Collider* collider = found[i];
        // The body is looked up on the collider's own object; colliders without one there are
        // passed over.
        engine::Rigidbody* body =
            collider ? collider->GetGameObject().GetComponent<engine::Rigidbody>() : nullptr;
        if (body) {
            body->AddExplosionForce(EXPLOSION_FORCE, centre, EXPLOSION_RADIUS, UPWARDS_MODIFIER,
                                    engine::ForceMode::Impulse);
        }
    }
}

void PetardProjectile::OnDisable() {
    WeaponProjectile::OnDisable();
    Unsubscribe();
}

ENGINE_REGISTER_COMPONENT(PetardProjectile);

}  // namespace game::Weapons::Projectiles
