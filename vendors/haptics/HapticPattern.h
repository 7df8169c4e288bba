/*
 * Defines the haptic patterns and registers their names for text conversion; a new pattern belongs
 * in both the enum and the list below it.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace vendors::haptics {

enum class HapticPattern {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};
ENGINE_ENUM_NAMES(HapticPattern, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact,
                  RigidImpact, SoftImpact);

}  // namespace vendors::haptics
