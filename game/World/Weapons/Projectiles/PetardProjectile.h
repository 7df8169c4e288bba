/*
 * Declares a fused shot on top of WeaponProjectile together with the numbers of its blast. Contact
 * and explosion are separate moments: the contact sets the blast flag, the object stays active
 * through the fuse, and the explosion follows as a task. Deactivating the object during the fuse
 * ends it without an explosion.
 */
#pragma once

#include "engine/core/EventHandle.h"
#include "engine/core/LayerMask.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/Data/IWeaponService.h"
#include "game/Player/Cat/Services/CatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/World/Weapons/Projectiles/WeaponProjectile.h"

namespace game::Weapons::Projectiles {

// A firecracker: a second after its first contact it explodes, scares or hurts the cat, throws the bodies
// around it and announces the explosion.
class PetardProjectile final
    : public engine::Uses<Core::SceneEnvironment::SceneEnvironmentProvider,
                          engine::Optional<Cat::ISpawnCatService>, engine::Optional<Cat::CatAnimationService>,
                          IWeaponService>,
      public WeaponProjectile {
    ENGINE_COMPONENT(PetardProjectile)

public:
    static constexpr float EXPLOSION_FORCE = 10.0f;
    static constexpr float EXPLOSION_RADIUS = 3.0f;
    static constexpr float UPWARDS_MODIFIER = 0.5f;
    static constexpr float FUSE_SECONDS = 1.0f;
    // A squared distance, so that no root is needed: 6.3 stands for about 2.51 units, which lies
    // inside EXPLOSION_RADIUS.
    static constexpr float CAT_HIT_SQR_DISTANCE = 6.3f;
    static constexpr int MAX_PUSHED = 10;

    void Construct();
    void Initialize(const engine::Vector3& spawnPosition,
                    std::shared_ptr<Utils::ObjectPool::TemplateInstancePool> vfxPool) override;
    void OnDisable() override;
    // True from the contact on, so it already holds during the fuse, before the blast event is
    // raised.
    bool BlastStarted() const { return _blastStarted; }
    ENGINE_FIELDS(PetardProjectile);

private:
    void OnContact(const engine::Collision& collision);
    engine::Task<> Explosion();
    void CatFeedback();
    void Push();
    void Unsubscribe();

    engine::Ref<engine::Collider> _collider;
    engine::LayerMask _blastLayerMask;
    engine::EventHandle _disposable;
    engine::Ref<engine::Collider> _subscribedCollider;
    bool _blastStarted = false;
};

}  // namespace game::Weapons::Projectiles
