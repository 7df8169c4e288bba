#pragma once

#include "engine/json/EnumNames.h"

namespace engine {

// Active: the puppet's bodies are simulated, held together by their joints and pulled towards the
// animated pose by the pin and muscle springs. Kinematic: the bodies are kinematic and follow the
// animated pose exactly, pushing what they touch.
enum class PuppetMode { Active = 0, Kinematic = 1 };
ENGINE_ENUM_NAMES(PuppetMode, Active, Kinematic);

}  // namespace engine
