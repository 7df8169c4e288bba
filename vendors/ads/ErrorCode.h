/*
 * Defines the error codes of the mediation and their names for JSON.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace vendors::ads {

// Error codes of the mediation SDK.
enum class ErrorCode {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
};
// Settings files write a code by name, such as NoNetwork for -1009, so a new code belongs in this
// list too.
ENGINE_ENUM_NAMES(ErrorCode, Unspecified, NoFill, AdLoadFailed, NetworkError, NetworkTimeout, NoNetwork,
                  FullscreenAdAlreadyShowing, FullscreenAdNotReady);

}  // namespace vendors::ads
