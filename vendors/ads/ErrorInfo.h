/*
 * Pairs an error code with its message, by default Unspecified and empty.
 */
#pragma once

#include <string>

#include "vendors/ads/ErrorCode.h"

namespace vendors::ads {

struct ErrorInfo {
    ErrorCode Code = ErrorCode::Unspecified;
    std::string Message;
};

}  // namespace vendors::ads
