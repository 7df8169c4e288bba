#pragma once

#include "engine/core/EventHandle.h"
#include "engine/di/Uses.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "game/Data/IWeaponService.h"
#include "game/Player/Cat/CatTapProcessor/ICatTapProcessor.h"
#include "game/World/Weapons/Projectiles/WeaponProjectile.h"

namespace game::Weapons::Projectiles {

// A slingshot stone: at its first contact it knocks what it hits, counts a hit on the cat with the stone's
// need changes, and goes back to its pool at once.
class SlingshotProjectile final : public engine::Uses<Core::SceneEnvironment::SceneEnvironmentProvider,
                                                      Cat::ICatTapProcessor, IWeaponService>,
                                  public WeaponProjectile {
    ENGINE_COMPONENT(SlingshotProjectile)

public:
    static constexpr float HIT_FORCE = 7.0f;
    static constexpr const char* CAT_LAYER = "RagdollCat";

    void Construct();
    void Initialize(const engine::Vector3& spawnPosition,
                    std::shared_ptr<Utils::ObjectPool::TemplateInstancePool> vfxPool) override;
    void OnDisable() override;
    void OnDestroy() override;
    bool BlastStarted() const { return _blastStarted; }
    ENGINE_FIELDS(SlingshotProjectile);

private:
    void OnContact(const engine::Collision& collision);
    void Unsubscribe();

    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::ParticleSystem> _catExplosionFX;
    engine::EventHandle _disposable;
    engine::Ref<engine::Collider> _subscribedCollider;
    bool _blastStarted = false;
};

}  // namespace game::Weapons::Projectiles
