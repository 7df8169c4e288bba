#include "engine/anim/AimSource.h"

#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"

namespace engine {

void AimSource::Fields(FieldVisitor& visitor) {
    visitor("transform", transform);
    visitor("weight", weight);
}

}  // namespace engine
