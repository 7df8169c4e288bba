#pragma once

#include <optional>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ICollisionListener.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game::Locations::Street::Props {

// One shard of a bottle: hidden inside it (collider off, kinematic) until the bottle shatters, then
// thrown out; it vanishes 2 to 3 s after it first lands. A shard that never touches anything stays.
class BottlePart final : public engine::Component, public engine::ICollisionListener {
    ENGINE_COMPONENT(BottlePart)

public:
    static constexpr float DESTROY_DELAY_MIN = 2.0f;
    static constexpr float DESTROY_DELAY_MAX = 3.0f;
    static constexpr float MAX_SPEED = 10.0f;

    // Collider on, body dynamic with gravity.
    void Enable();
    // From rest, an impulse `force` with the speed capped at MAX_SPEED; the next contact starts the removal.
    void AddForce(const engine::Vector3& force);
    // Destroys the shard after a random 2 to 3 s (a cancelled wait ends silently).
    engine::Task<> LaunchDestroy();

    bool WaitsForLanding() const noexcept { return _waitForMovementFinish; }
    engine::Rigidbody* Body() const { return _rigidbody.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    ENGINE_FIELDS(BottlePart);

private:
    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    bool _waitForMovementFinish = false;
    std::optional<engine::CancellationTokenSource> _cts;
};

}  // namespace game::Locations::Street::Props
