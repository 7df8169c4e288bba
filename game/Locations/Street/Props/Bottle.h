#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/physics/ICollisionListener.h"
#include "game/Data/IWeaponService.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game::Locations::Street::Props {

class BottlePart;

// A glass bottle that shatters. A slingshot stone always breaks it; any other contact faster than
// CRASH_SPEED_THRESHOLD breaks it only while it is breakable: weapon mode on, or let go after a drag.
// A pick-up, a tap release and weapon mode turning off make it unbreakable again; the shopping cart
// never breaks it. Where there is no weapon mode, only drags make it breakable. A shattered bottle has its
// component disabled (the cart drops it from its load).
class Bottle final : public engine::Component,
                     public engine::ICollisionListener,
                     public engine::Uses<Cat::PropsInteraction::IRigidbodyConnectorService,
                                         engine::Optional<Weapons::IWeaponService>> {
    ENGINE_COMPONENT(Bottle)

public:
    static constexpr float CRASH_SPEED_THRESHOLD = 5.0f;
    static constexpr float SHARD_IMPULSE = 3.0f;

    // Stops the bottle, hides the intact body, throws the shards outward, plays smoke and splash and
    // disables the component.
    void Crash();
    bool Breakable() const noexcept { return _breakable; }
    bool IsShattered() const noexcept { return _shattered; }

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    ENGINE_FIELDS(Bottle);

private:
    void HandleConnection(engine::Rigidbody* body);
    void HandleDrop(engine::Rigidbody* body, bool byClick);
    engine::Rigidbody* Body() const;

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _bottleFull;
    engine::Ref<engine::ParticleSystem> _smoke;
    engine::Ref<engine::ParticleSystem> _waterSplash;
    std::vector<engine::Ref<BottlePart>> _bottleParts;
    bool _breakable = false;
    bool _shattered = false;
    std::shared_ptr<engine::IDisposable> _disposable;
    engine::EventHandle _connected;
    engine::EventHandle _released;
};

}  // namespace game::Locations::Street::Props
