#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Utils/CameraShake/Shaker.h"
#include "game/Utils/ObjectPool/TemplateInstancePool.h"
#include "game/World/Weapons/WeaponsCommon/CustomCancellationToken.h"

namespace game::Weapons::Projectiles {

// How long a launched projectile flies before it goes back to its pool, shrinking meanwhile when asked.
struct WeaponProjectileLifeTime {
    ENGINE_TYPE_NAME(WeaponProjectileLifeTime)
    engine::Ref<engine::Transform> _transform;
    float _lifeTime = 3.0f;
    bool _isDecreaseScale = false;
    ENGINE_FIELDS(WeaponProjectileLifeTime);

    engine::Task<> Activate(engine::CancellationToken token);
};

struct WeaponProjectileSettings {
    ENGINE_TYPE_NAME(WeaponProjectileSettings)
    float _speed = 10.0f;
    bool _isRandomRotation = false;
    ENGINE_FIELDS(WeaponProjectileSettings);

    float Speed() const { return _speed; }
    bool IsRandomRotation() const { return _isRandomRotation; }
};

// A pooled shot. Targets recognise it by this component and may consume it by deactivating its object,
// which cancels its waits and returns it to its pool.
class WeaponProjectile : public engine::Component {
public:
    // Stores the hit-effect pool, moves the object to the position and activates it.
    virtual void Initialize(const engine::Vector3& spawnPosition,
                            std::shared_ptr<Utils::ObjectPool::TemplateInstancePool> vfxPool);
    // Random: faces a random point within 100 of the origin; else its forward points against the flight.
    void LookAt(const engine::Vector3& direction);
    // Velocity = direction * Speed, then the lifetime runs.
    void MoveInDirection(const engine::Vector3& direction);

    const WeaponProjectileSettings& Settings() const { return _settings; }
    engine::Rigidbody* Body() const { return _rigidbody.Get(); }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    ENGINE_FIELDS(WeaponProjectile);

protected:
    // The shake of a hit (not awaited), with the roll sway when asked.
    void ShakeCamera(bool withSway);
    // A hit effect from the weapon's pool at the position, playing.
    void PlayHitEffect(const engine::Vector3& position);
    void SetKinematic(bool kinematic);

    std::shared_ptr<Core::SceneEnvironment::SceneEnvironmentProvider> _sceneEnvironmentProvider;
    engine::Ref<engine::Rigidbody> _rigidbody;
    WeaponProjectileLifeTime _lifeTime;
    WeaponProjectileSettings _settings;
    float _shakeDuration = 0.5f;
    float _strength = 0.05f;
    int _vibrato = 20;
    engine::Ref<Utils::CameraShake::Shaker> _shaker;
    CustomCancellationToken _cancellationToken;
    std::shared_ptr<Utils::ObjectPool::TemplateInstancePool> _vfxPool;
};

}  // namespace game::Weapons::Projectiles
