#pragma once

#include <string>
#include "engine/json/Fields.h"

#include "engine/core/TypeName.h"

namespace engine {

class FieldVisitor;

// A call at a clip time: the method `functionName` of the components of the animator's object, with
// one optional argument (a text, a float or an integer, whichever the method takes).
struct AnimationEvent {
    ENGINE_TYPE_NAME(AnimationEvent)
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int intParameter = 0;

    ENGINE_FIELDS(AnimationEvent);
};

}  // namespace engine
