/*
 * Lists the outcomes of the review flow, with 0 for success; a new value goes into both the enum
 * and the name list.
 */
#pragma once

#include "engine/json/EnumNames.h"

namespace vendors::review {

enum class ReviewErrorCode {
    NoError = 0,
    StoreNotFound = 1,
    ErrorRequestingFlow = 2,
    ErrorLaunchingFlow = 3
};
ENGINE_ENUM_NAMES(ReviewErrorCode, NoError, StoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow);

}  // namespace vendors::review
