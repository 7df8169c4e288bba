/*
 * Gives a left or right direction fixed values and registers the enumerator names.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace game::CatFollowCameraService {

enum class MoveDirection { LEFT = 0, RIGHT = 1 };
ENGINE_ENUM_NAMES(MoveDirection, LEFT, RIGHT);

}  // namespace game::CatFollowCameraService
