/*
 * Ties event names used by animations to the handler methods of CatAnimationEvents.
 */
#include "game/Cat/CatAnimationEvents.h"

#include "engine/anim/AnimationEventRegistry.h"

namespace game::Cat {

void CatAnimationEvents::RegisterEvents() {
    // Events are found by these strings, so renaming a method does not rename its event; the names
    // in the animation data must match exactly.
    engine::AnimationEventRegistry::Register("OnTurnInStart", &CatAnimationEvents::OnTurnInStart);
    engine::AnimationEventRegistry::Register("OnTurnInEnd", &CatAnimationEvents::OnTurnInEnd);
    engine::AnimationEventRegistry::Register("OnTurnOutStart", &CatAnimationEvents::OnTurnOutStart);
    engine::AnimationEventRegistry::Register("OnTurnOutEnd", &CatAnimationEvents::OnTurnOutEnd);
    engine::AnimationEventRegistry::Register("LowJumpEnded", &CatAnimationEvents::LowJumpEnded);
}

}  // namespace game::Cat
