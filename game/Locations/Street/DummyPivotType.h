#pragma once

#include "engine/json/EnumNames.h"

namespace game::Locations::Street {

// The dummy's handles; named in templates, saved as their numbers.
enum class DummyPivotType {
    NONE = 0,
    BODY = 1,
    L_HAND = 2,
    L_SHOULDER = 3,
    R_HAND = 4,
    R_SHOULDER = 5,
    L_FOOT = 6,
    L_THIGH = 7,
    R_FOOT = 8,
    R_THIGH = 9
};
ENGINE_ENUM_NAMES(DummyPivotType, NONE, BODY, L_HAND, L_SHOULDER, R_HAND, R_SHOULDER, L_FOOT, L_THIGH, R_FOOT,
                  R_THIGH);

}  // namespace game::Locations::Street
