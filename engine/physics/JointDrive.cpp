#include "engine/physics/JointDrive.h"

#include "engine/json/FieldVisitor.h"

namespace engine {

void JointDrive::Fields(FieldVisitor& visitor) {
    visitor("positionSpring", positionSpring);
    visitor("positionDamper", positionDamper);
    visitor("maximumForce", maximumForce);
}

}  // namespace engine
