#include "engine/physics/JointLimits.h"

#include "engine/json/FieldVisitor.h"

namespace engine {

void JointLimits::Fields(FieldVisitor& visitor) {
    visitor("min", min);
    visitor("max", max);
}

}  // namespace engine
