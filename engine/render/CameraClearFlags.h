#pragma once

#include "engine/json/EnumNames.h"

namespace engine {

// What a camera clears before it draws.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };
ENGINE_ENUM_NAMES(CameraClearFlags, Skybox, SolidColor, Depth, Nothing);

}  // namespace engine
