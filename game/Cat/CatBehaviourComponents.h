#pragma once

namespace game::Cat {

// Registers the components of the cat's own behaviour (look, idle actions, swing, walk after the
// camera) and of the interest zones. Idempotent; called by RegisterCatComponents.
void RegisterCatBehaviourComponents();

}  // namespace game::Cat
