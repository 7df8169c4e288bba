#pragma once

#include <optional>

#include "vendors/review/ReviewErrorCode.h"
#include "vendors/review/ReviewInfo.h"

namespace vendors::review {

// The answer to RequestReviewFlow: the info to launch with, or an error.
struct ReviewFlowRequest {
    std::optional<ReviewInfo> Info;
    ReviewErrorCode Error = ReviewErrorCode::NoError;
};

}  // namespace vendors::review
