#pragma once

#include "engine/json/EnumNames.h"

namespace game::GameLocations {

// The bathroom fire alarm.
enum class FireAlarmState { CLOSED = 0, OPENED = 1, SIGNAL = 2, NOT_WORK = 3 };
ENGINE_ENUM_NAMES(FireAlarmState, CLOSED, OPENED, SIGNAL, NOT_WORK);

}  // namespace game::GameLocations
