#include "engine/physics/JointSpring.h"

#include "engine/json/FieldVisitor.h"

namespace engine {

void JointSpring::Fields(FieldVisitor& visitor) {
    visitor("spring", spring);
    visitor("damper", damper);
    visitor("targetPosition", targetPosition);
}

}  // namespace engine
