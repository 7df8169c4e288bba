/*
 * Ties animation event names to the methods of CatAnimationEvents, so that an event in a clip
 * raises the matching C++ event; the registration runs once, during static initialization.
 */
#include "game/Player/Cat/CatAnimationEvents.h"

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/core/ComponentRegistry.h"

namespace game::Cat {

// The strings must match the event names in the clips exactly; LowJumpEnded alone has no On
// prefix.
void CatAnimationEvents::RegisterEvents() {
    engine::AnimationEventRegistry::Register("OnTurnInStart", &CatAnimationEvents::OnTurnInStart);
    engine::AnimationEventRegistry::Register("OnTurnInEnd", &CatAnimationEvents::OnTurnInEnd);
    engine::AnimationEventRegistry::Register("OnTurnOutStart", &CatAnimationEvents::OnTurnOutStart);
    engine::AnimationEventRegistry::Register("OnTurnOutEnd", &CatAnimationEvents::OnTurnOutEnd);
    engine::AnimationEventRegistry::Register("LowJumpEnded", &CatAnimationEvents::LowJumpEnded);
}

namespace {
// The animation events are named with the class, at start-up.
[[maybe_unused]] const bool EVENTS_REGISTERED = (CatAnimationEvents::RegisterEvents(), true);
}  // namespace

}  // namespace game::Cat

ENGINE_REGISTER_COMPONENT(game::Cat::CatAnimationEvents);
