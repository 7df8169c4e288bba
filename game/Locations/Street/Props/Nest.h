#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TemplateName.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ICollisionListener.h"
#include "engine/tween/Sequence.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Data/IWeaponService.h"
#include "game/World/GameLocations/ILocationService.h"

namespace engine {
class Animator;
class DiContainer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game::Locations::Street::Props {

class GoldenEgg;

// The bird's nest high on the street: a firecracker within WEAPON_BLAST_DROP_DISTANCE or any weapon
// projectile hitting it knocks it down to the street's nest drop point; on landing its eggs break, the
// hidden pigeons burst past the camera and a glowing golden egg lies behind the drop point. The fall is
// saved: the nest never comes back.
class Nest final
    : public engine::Component,
      public engine::ICollisionListener,
      public engine::Uses<GameLocations::ILocationService, Core::Services::Saving::ISavingService,
                          engine::Optional<engine::DiContainer>,
                          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>,
                          Weapons::IWeaponService> {
public:
    ENGINE_COMPONENT(Nest)
    ENGINE_FIELDS(Nest);

    static inline const Core::Services::Saving::SaveKey<bool> IS_NEST_DROPPED{"IsNestDropped"};
    static constexpr const char* GOLDEN_EGG_ID = "GoldenEgg";
    static constexpr const char* PIGEON_FLY_TRIGGER = "FlyLoop";
    static constexpr float DROP_DURATION = 0.5f;
    static constexpr float WEAPON_BLAST_DROP_DISTANCE = 4.0f;
    static constexpr float NEST_LANDING_HEIGHT = 0.35f;
    static constexpr float GOLDEN_EGG_HEIGHT = 0.3f;
    static constexpr float PIGEON_SIDE = 2.0f;
    static constexpr float PIGEON_FLIGHT_SECONDS = 1.0f;

    // Knocks the nest down unless it is already falling or down.
    void TryDrop();
    bool Activated() const noexcept { return _activated; }
    // The golden egg of this fall, or null.
    GoldenEgg* SpawnedGoldenEgg() const { return _goldenEgg.Get(); }

    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnDestroy() override;

private:
    void HandleBlast(engine::Vector3 explosion);
    void Drop();
    void NestDropped();
    void SpawnGoldenEgg();
    void ReleasePigeons();

    engine::Ref<engine::Transform> _regularEggLeft;
    engine::Ref<engine::Transform> _regularEggRight;
    engine::Ref<engine::Transform> _brokenEggLeft;
    engine::Ref<engine::Transform> _brokenEggRight;
    engine::Ref<engine::ParticleSystem> _debrisParticles;
    engine::TemplateName _goldenEggPrefab;
    engine::Ref<engine::Transform> _goldenEggParent;
    std::vector<engine::Ref<engine::Animator>> _pigeonsAnimators;

    engine::Sequence _sequence;
    engine::Sequence _pigeonSequence;
    engine::Vector3 _nestDropPoint;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _isNestDropped;
    engine::Ref<GoldenEgg> _goldenEgg;
    engine::EventHandle _blast;
    bool _activated = false;
};

}  // namespace game::Locations::Street::Props
