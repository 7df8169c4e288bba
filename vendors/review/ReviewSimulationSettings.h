#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "vendors/review/ReviewErrorCode.h"

namespace vendors::review {

// Drives the simulated review flow (unscaled game-time delays).
struct ReviewSimulationSettings {
    ENGINE_TYPE_NAME(ReviewSimulationSettings)
    ReviewErrorCode RequestError = ReviewErrorCode::NoError;
    ReviewErrorCode LaunchError = ReviewErrorCode::NoError;
    float AnswerDelaySeconds = 0.2f;
    // With a runtime, a launch shows the review dialog until the player answers it, or for at most this
    // long when above 0.
    float DialogSeconds = 0;

    ENGINE_FIELDS(ReviewSimulationSettings);
};

}  // namespace vendors::review
