#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"

namespace game::Locations::Bath::SkibidiCabin {

// One position of a lock wheel: the number it shows and the wheel's local X rotation (degrees) for it.
struct LockRotationValue {
    ENGINE_TYPE_NAME(LockRotationValue)
    int Number = 0;
    float Angle = 0;
    ENGINE_FIELDS(LockRotationValue);
};

}  // namespace game::Locations::Bath::SkibidiCabin
