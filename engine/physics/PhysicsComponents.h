#pragma once

namespace engine {

// Registers the physics components (Rigidbody, the colliders, the joints, PhysicsPuppet, Rope) with
// the ComponentRegistry, so that templates can name them. Idempotent; call once at start-up.
void RegisterPhysicsComponents();

}  // namespace engine
