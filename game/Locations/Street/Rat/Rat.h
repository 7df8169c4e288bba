#pragma once

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Data/IWeaponService.h"
#include "game/World/GameLocations/ILocationService.h"
#include "game/World/RatDetectorService/IRatDetectorService.h"

namespace engine {
class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game::CollectableCreator {
class Collectable;
}

namespace game::Locations::Street::Rat {

// A street rat: it runs to the street's rat target point and goes there; picked up it stops and turns to
// the camera, dropped it runs again after RAT_LANDING_DURATION; a firecracker within WEAPON_BLAST_DISTANCE
// kills it. It holds the rat flag while it exists.
class Rat final : public engine::Component,
                  public engine::Uses<RatDetectorService::IRatDetectorService,
                                      GameLocations::ILocationService, Weapons::IWeaponService> {
public:
    ENGINE_COMPONENT(Rat)
    ENGINE_FIELDS(Rat);

    static constexpr float RAT_SPEED = 1.8f;
    static constexpr const char* RAT_ANIMATION_IDLE1 = "Idle1";
    static constexpr const char* RAT_ANIMATION_IDLE2 = "Idle2";
    static constexpr const char* RAT_ANIMATION_RUN = "Run";
    static constexpr float RAT_LANDING_DURATION = 3.0f;
    static constexpr float WEAPON_BLAST_DISTANCE = 3.0f;

    // Starts the run to the target once the rat has started; without a target point it stays.
    void Run();

    bool IsRunning() const { return _moveTween.IsActive(); }
    bool HasTarget() const noexcept { return _hasTarget; }
    const engine::Vector3& TargetPoint() const noexcept { return _ratTargetPoint; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> RunAsync();
    engine::Task<> LandingAsync(engine::CancellationToken token);
    engine::Task<> DieAsync(engine::Vector3 explosion);
    void HandleConnected();
    void HandleReleased();
    void HandleBlast(engine::Vector3 explosion);
    engine::Rigidbody* Body() const;
    void SetTrigger(const char* trigger);

    engine::Ref<engine::Animator> _animator;
    engine::Ref<CollectableCreator::Collectable> _collectable;
    engine::Ref<engine::ParticleSystem> _dieVFX;
    engine::Ref<engine::GameObject> _renderer;

    engine::Vector3 _ratTargetPoint;
    bool _hasTarget = false;
    engine::Tween _moveTween;
    engine::Tween _rotateTween;
    engine::Tween _scaleTween;
    engine::CancellationTokenSource _ratCTS;
    engine::EventHandle _blast;
    bool _initialized = false;
    bool _subscribed = false;
    bool _dying = false;
};

}  // namespace game::Locations::Street::Rat
