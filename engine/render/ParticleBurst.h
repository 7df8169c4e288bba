#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace engine {

class FieldVisitor;

// `Count` particles emitted at once, `Time` seconds into each cycle of the system.
struct ParticleBurst {
    ENGINE_TYPE_NAME(ParticleBurst)

    float Time = 0.0f;
    int Count = 0;

    ENGINE_FIELDS(ParticleBurst);
};

}  // namespace engine
