/*
 * Hands an aim source's target and weight to a visitor, under their member names.
 */
#include "engine/anim/AimSource.h"

#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

void AimSource::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(transform));
    visitor(ENGINE_FIELD(weight));
}

}  // namespace engine
