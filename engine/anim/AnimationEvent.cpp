/*
 * Hands an animation event's time, method name and three possible arguments to a visitor, under
 * their member names.
 */
#include "engine/anim/AnimationEvent.h"

#include "engine/json/FieldVisitor.h"

namespace engine {

void AnimationEvent::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(time));
    visitor(ENGINE_FIELD(functionName));
    visitor(ENGINE_FIELD(stringParameter));
    visitor(ENGINE_FIELD(floatParameter));
    visitor(ENGINE_FIELD(intParameter));
}

}  // namespace engine
