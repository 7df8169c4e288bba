#pragma once

#include "engine/json/EnumNames.h"

namespace engine {

// How a ConfigurableJoint drives rotation: the x drive about the joint's axis and the y-z drive
// about the two others (XYAndZ), or the slerp drive about all three (Slerp).
enum class RotationDriveMode { XYAndZ = 0, Slerp = 1 };
ENGINE_ENUM_NAMES(RotationDriveMode, XYAndZ, Slerp);

}  // namespace engine
