#pragma once

#include "engine/json/EnumNames.h"

namespace engine {

// Freedom of one axis of a ConfigurableJoint.
enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };
ENGINE_ENUM_NAMES(ConfigurableJointMotion, Locked, Limited, Free);

}  // namespace engine
