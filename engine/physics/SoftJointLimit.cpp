#include "engine/physics/SoftJointLimit.h"

#include "engine/json/FieldVisitor.h"

namespace engine {

void SoftJointLimit::Fields(FieldVisitor& visitor) {
    visitor("limit", limit);
}

}  // namespace engine
