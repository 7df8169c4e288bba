#pragma once

namespace engine {

// Registers Animator, MultiAimConstraint and SkinnedMeshRenderer with the ComponentRegistry, so that
// templates can name them. Idempotent; call once at start-up.
void RegisterAnimComponents();

}  // namespace engine
