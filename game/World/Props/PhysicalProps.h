#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game::Props {

// A narrow handle on a prop's body and colliders.
class PhysicalProps final : public engine::Component {
public:
    ENGINE_COMPONENT(PhysicalProps)
    ENGINE_FIELDS(PhysicalProps);

    void SetKinematicState(bool kinematic);
    // The maximum linear and angular velocity.
    void SetVelocityLimit(float limit);
    // Ignored while the body is kinematic.
    void AddForce(const engine::Vector3& force, engine::ForceMode mode);
    void EnableCollision();
    void DisableCollision();
    void ResetVelocity();

private:
    void SetCollision(bool enabled);

    engine::Ref<engine::Rigidbody> _rigidbody;
    std::vector<engine::Ref<engine::Collider>> _colliders;
};

}  // namespace game::Props
