#include "engine/anim/AnimationEvent.h"

#include "engine/json/FieldVisitor.h"

namespace engine {

void AnimationEvent::Fields(FieldVisitor& visitor) {
    visitor("time", time);
    visitor("functionName", functionName);
    visitor("stringParameter", stringParameter);
    visitor("floatParameter", floatParameter);
    visitor("intParameter", intParameter);
}

}  // namespace engine
