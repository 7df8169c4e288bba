#include "engine/physics/PuppetMuscle.h"

#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void PuppetMuscle::Fields(FieldVisitor& visitor) {
    visitor("body", body);
    visitor("target", target);
    visitor("weight", weight);
}

}  // namespace engine
