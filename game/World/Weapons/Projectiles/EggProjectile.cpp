/*
 * Runs an egg from launch to its return to the inactive state. Initialize restores the whole egg,
 * subscribes to its collider and starts looking up the cat in the background. The first contact
 * leads to Blast, which swaps the egg for its shell halves, handles what was touched, waits for
 * the splat's time and then deactivates the object. OnDisable repeats the clean-up, so an egg
 * switched off early is also left ready for another Initialize.
 */
#include "game/World/Weapons/Projectiles/EggProjectile.h"

#include "engine/async/Wait.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/ForceMode.h"
#include "game/Player/Cat/BodyPart.h"
#include "game/Player/Cat/Cat.h"

namespace game::Weapons::Projectiles {

void EggProjectile::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_collider), engine::Required);
    v(ENGINE_FIELD(_eggNormal), engine::Required);
    v(ENGINE_FIELD(_eggBroken), engine::Required);
    v(ENGINE_FIELD(_eggPartTop), engine::Required);
    v(ENGINE_FIELD(_eggPartBottom), engine::Required);
}

void EggProjectile::Construct() {
    // The provider field is inherited; this class fills it from its own injected services.
    _sceneEnvironmentProvider = Get<Core::SceneEnvironment::SceneEnvironmentProvider>();
}

void EggProjectile::Initialize(const engine::Vector3& spawnPosition,
                               std::shared_ptr<Utils::ObjectPool::TemplateInstancePool> vfxPool) {
    WeaponProjectile::Initialize(spawnPosition, std::move(vfxPool));
    _blastStarted = false;
    if (engine::GameObject* egg = _eggNormal.Get()) {
        egg->SetActive(true);
    }
    if (EggBroken* splat = _eggBroken.Get()) {
        splat->Reset();
    }
    SetKinematic(false);
    ResetParts();
    // Initialize can run again on the same egg, and dropping the old subscription first keeps
    // OnContact from being added twice.
    Unsubscribe();
    Subscribe();
    FetchCat(_cancellationToken.Token()).Forget();
}

engine::Task<> EggProjectile::FetchCat(engine::CancellationToken token) {
    const auto& spawn = Get<Cat::ISpawnCatService>();
    if (!spawn) {
        co_return;
    }
    // The egg may be destroyed during the wait, so the result is stored only if the Ref still
    // holds. Until then _cat is empty and ScaryReaction does nothing.
    const engine::Ref<EggProjectile> self(this);
    Cat::Cat* cat = co_await spawn->GetCatAsync(token);
    if (self) {
        _cat = engine::Ref<Cat::Cat>(cat);
    }
}

void EggProjectile::Subscribe() {
    if (engine::Collider* collider = _collider.Get()) {
        _disposable = collider->CollisionEnter().Add(this, &EggProjectile::OnContact);
        // Remembers the collider the handle belongs to, so Unsubscribe removes it from the right
        // one.
        _subscribedCollider = _collider;
    }
}

void EggProjectile::Unsubscribe() {
    if (engine::Collider* collider = _subscribedCollider.Get()) {
        collider->CollisionEnter().Remove(_disposable);
    }
    // With both cleared, a second call does nothing; Blast and OnDisable may each call this for
    // one flight.
    _subscribedCollider = {};
    _disposable = {};
}

void EggProjectile::OnContact(const engine::Collision& collision) {
    if (_blastStarted) {
        return;
    }
    // Without contact points the burst falls back to the egg's own position and an upward normal.
    engine::Vector3 point = GetTransform().Position();
    engine::Vector3 normal = engine::Vector3::up;
    if (collision.ContactCount() > 0) {
        point = collision.GetContact(0).point;
        normal = collision.GetContact(0).normal;
    }
    engine::GameObject* other = collision.GetCollider() ? &collision.GetCollider()->GetGameObject() : nullptr;
    Blast(point, normal, engine::Ref<engine::GameObject>(other),
          engine::Ref<engine::Rigidbody>(collision.GetRigidbody()))
        .Forget();
}

void EggProjectile::ThrowPart(engine::Rigidbody* part, const engine::Vector3& direction) {
    if (!part) {
        return;
    }
    part->GetGameObject().SetActive(true);
    part->SetIsKinematic(false);
    // Normalizing keeps the impulse at 2 whatever the length of the direction: up plus right is
    // about 1.41 long.
    part->AddForce(direction.Normalized() * THROW_PARTS_FORCE, engine::ForceMode::Impulse);
}

engine::Task<> EggProjectile::Blast(engine::Vector3 point, engine::Vector3 normal,
                                    engine::Ref<engine::GameObject> other,
                                    engine::Ref<engine::Rigidbody> otherBody) {
    ShakeCamera(true);
    // Set before the first wait, so further contacts return early in OnContact until Initialize
    // clears it.
    _blastStarted = true;
    PlayHitEffect(GetTransform().Position());
    if (engine::GameObject* egg = _eggNormal.Get()) {
        egg->SetActive(false);
    }
    ThrowPart(_eggPartTop.Get(), engine::Vector3::up + engine::Vector3::right);
    ThrowPart(_eggPartBottom.Get(), engine::Vector3::up + engine::Vector3::left);
    SetKinematic(true);
    // Only a body that moves under physics is pushed; kinematic ones are left alone.
    if (engine::Rigidbody* body = otherBody.Get(); body && !body->IsKinematic()) {
        body->AddForce(normal * HIT_FORCE, engine::ForceMode::Impulse);
    }
    if (engine::GameObject* touched = other.Get()) {
        if (touched->Layer() == engine::LayerMask::NameToLayer(ENV_LAYER)) {
            if (EggBroken* splat = _eggBroken.Get()) {
                splat->Show(point, normal);
            }
        }
        // The scare branch covers every layer but the cat's, so an egg hitting the environment
        // both leaves a splat and may scare the cat. A cat-layer object without a BodyPart skips
        // ProcessHit but still applies the egg's impact.
        if (touched->Layer() == engine::LayerMask::NameToLayer(CAT_LAYER)) {
            if (Cat::BodyPart* part = touched->GetComponent<Cat::BodyPart>();
                part && Get<Cat::ICatTapProcessor>()) {
                Get<Cat::ICatTapProcessor>()->ProcessHit(part->PartType());
            }
            if (Get<IWeaponService>()) {
                Get<IWeaponService>()->ApplyWeaponPropertiesImpact(typeid(EggProjectile));
            }
        } else {
            ScaryReaction().Forget();
        }
    }
    const engine::Ref<EggProjectile> self(this);
    const engine::WaitStatus status =
        co_await engine::Delay(SPLAT_SECONDS, _cancellationToken.Token()).NoThrow();
    // A canceled wait leaves the clean-up to whoever canceled it; the Ref is tested because
    // members may not be touched once the egg is gone.
    if (status == engine::WaitStatus::Canceled || !self) {
        co_return;
    }
    _cancellationToken.Cancel();
    Unsubscribe();
    if (EggBroken* splat = _eggBroken.Get()) {
        splat->Reset();
    }
    GetGameObject().SetActive(false);
}

engine::Task<> EggProjectile::ScaryReaction() {
    Cat::Cat* cat = _cat.Get();
    const auto& animations = Get<Cat::CatAnimationService>();
    if (!cat || !animations) {
        co_return;
    }
    // A cat at exactly 4 units is not scared; one at 3.9 is.
    if (engine::Vector3::Distance(GetTransform().Position(), cat->GetTransform().Position()) >=
        SCARY_ANIMATION_DISTANCE) {
        co_return;
    }
    // This copy keeps the service alive across the pause, apart from the egg's own injected
    // pointer.
    std::shared_ptr<Cat::CatAnimationService> service = animations;
    service->SetCatAnimation(Cat::CatAnimation::ExplosionHide).Forget();
    // Uses the destroy token, not _cancellationToken, which Blast cancels when it finishes; the
    // second animation is tied to the egg's destruction instead.
    const engine::WaitStatus status = co_await engine::Delay(SCARY_PAUSE, DestroyToken()).NoThrow();
    if (status == engine::WaitStatus::Canceled) {
        co_return;
    }
    service->SetCatAnimation(Cat::CatAnimation::ScaryNotLooped).Forget();
}

void EggProjectile::ResetParts() {
    // Halves are frozen, moved back to their parent's origin and hidden, ready for ThrowPart to
    // release them again.
    for (engine::Rigidbody* part : {_eggPartTop.Get(), _eggPartBottom.Get()}) {
        if (!part) {
            continue;
        }
        part->SetIsKinematic(true);
        part->SetVelocity(engine::Vector3::zero);
        part->GetTransform().SetLocalPosition(engine::Vector3::zero);
        part->GetTransform().SetLocalRotation(engine::Quaternion::identity);
        part->GetGameObject().SetActive(false);
    }
}

void EggProjectile::OnDisable() {
    WeaponProjectile::OnDisable();
    Unsubscribe();
    if (EggBroken* splat = _eggBroken.Get()) {
        splat->Reset();
    }
    ResetParts();
}

ENGINE_REGISTER_COMPONENT(EggProjectile);

}  // namespace game::Weapons::Projectiles
