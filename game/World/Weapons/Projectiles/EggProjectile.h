/*
 * Declares the egg projectile, with its tuning values and the state of one flight. The object is
 * reusable: Initialize begins a flight, the collider's event drives it through OnContact into
 * Blast, and OnDisable ends it. The two longer steps, Blast and ScaryReaction, are coroutines that
 * outlive the physics callback that started them.
 */
#pragma once

#include "engine/core/EventHandle.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/Data/IWeaponService.h"
#include "game/Player/Cat/CatTapProcessor/ICatTapProcessor.h"
#include "game/Player/Cat/Services/CatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/World/Weapons/Projectiles/EggBroken.h"
#include "game/World/Weapons/Projectiles/WeaponProjectile.h"

namespace game::Weapons::Projectiles {

// An egg: at its first contact it bursts into a splat and two shell halves, pushes a loose body, counts a
// hit on the cat with the egg's need changes, or scares a cat close by.
class EggProjectile final
    : public engine::Uses<Core::SceneEnvironment::SceneEnvironmentProvider,
                          engine::Optional<Cat::ISpawnCatService>, engine::Optional<Cat::CatAnimationService>,
                          IWeaponService, Cat::ICatTapProcessor>,
      public WeaponProjectile {
    ENGINE_COMPONENT(EggProjectile)

public:
    // Impulse along the contact normal, given to a touched body that is not kinematic.
    static constexpr float HIT_FORCE = 10.0f;
    static constexpr float THROW_PARTS_FORCE = 2.0f;
    static constexpr const char* ENV_LAYER = "EnvironmentCollider";
    static constexpr const char* CAT_LAYER = "RagdollCat";
    static constexpr float SCARY_ANIMATION_DISTANCE = 4.0f;
    // Time between the burst and the egg's deactivation, during which the splat stays visible.
    static constexpr float SPLAT_SECONDS = 5.0f;
    // Gap between the hiding animation and the scared one that follows it.
    static constexpr float SCARY_PAUSE = 1.0f;

    void Construct();
    void Initialize(const engine::Vector3& spawnPosition,
                    std::shared_ptr<Utils::ObjectPool::TemplateInstancePool> vfxPool) override;
    void OnDisable() override;
    bool BlastStarted() const { return _blastStarted; }
    ENGINE_FIELDS(EggProjectile);

private:
    void OnContact(const engine::Collision& collision);
    // Takes its arguments by value and as Refs, because the collision belongs to the callback
    // while this coroutine runs on for seconds.
    engine::Task<> Blast(engine::Vector3 point, engine::Vector3 normal, engine::Ref<engine::GameObject> other,
                         engine::Ref<engine::Rigidbody> otherBody);
    engine::Task<> ScaryReaction();
    engine::Task<> FetchCat(engine::CancellationToken token);
    void Subscribe();
    void Unsubscribe();
    void ResetParts();
    void ThrowPart(engine::Rigidbody* part, const engine::Vector3& direction);

    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::GameObject> _eggNormal;
    engine::Ref<EggBroken> _eggBroken;
    engine::Ref<engine::Rigidbody> _eggPartTop;
    engine::Ref<engine::Rigidbody> _eggPartBottom;
    // Valid only together with _subscribedCollider; the two are set and cleared as a pair.
    engine::EventHandle _disposable;
    engine::Ref<engine::Collider> _subscribedCollider;
    // True from the first contact until the next Initialize, so one flight bursts once.
    bool _blastStarted = false;
    // Filled in the background by FetchCat and empty until that finishes.
    engine::Ref<Cat::Cat> _cat;
};

}  // namespace game::Weapons::Projectiles
