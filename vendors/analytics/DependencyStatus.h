#pragma once

#include "engine/json/EnumNames.h"

namespace vendors::analytics {

// The answer of the dependency check of the app-analytics SDK.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableInvalid = 2,
    UnavailableMissing = 3,
    UnavailablePermission = 4,
    UnavailableUpdating = 5,
    UnavailableUpdaterequired = 6,
    UnavailableOther = 7,
};
ENGINE_ENUM_NAMES(DependencyStatus, Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing,
                  UnavailablePermission, UnavailableUpdating, UnavailableUpdaterequired, UnavailableOther);

}  // namespace vendors::analytics
