#pragma once

#include <string>

#include "engine/assets/TemplateName.h"
#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/physics/ITriggerListener.h"

namespace engine {
class Collider;
class DiContainer;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street::Bird {

class PigeonAnimator;

// The street's pigeon: it idles until it is tapped or touched by anything but the floor or a rat, then
// may drop a seed (a roll of 0..99 at most the seed chance) and flies away.
class PigeonController final : public engine::Component,
                               public engine::ITriggerListener,
                               public engine::Uses<engine::Optional<engine::DiContainer>> {
public:
    ENGINE_COMPONENT(PigeonController)
    ENGINE_FIELDS(PigeonController);

    static constexpr const char* FLOOR_LAYER = "EnvironmentCollider";

    void SetSeedSpawnChance(int chance) noexcept { _seedSpawnChance = chance; }
    int SeedSpawnChance() const noexcept { return _seedSpawnChance; }
    // Left the idle cycle: its touch has been taken.
    bool Leaving() const noexcept { return _leaving; }
    void HandleClick();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    engine::Task<> Interact();
    void SpawnSeed();

    engine::Ref<PigeonAnimator> _animator;
    engine::TemplateName _seedPrefab;
    engine::Ref<engine::Transform> _seedSpanwPoint;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;

    engine::EventHandle _click;
    bool _isDestroyed = false;
    bool _leaving = false;
    int _seedSpawnChance = 0;
};

}  // namespace game::Locations::Street::Bird
