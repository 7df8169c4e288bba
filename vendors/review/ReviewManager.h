#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "vendors/review/ReviewFlowRequest.h"
#include "vendors/review/ReviewSimulationSettings.h"

namespace vendors::review {

// The store's in-app review flow, simulated: every step is logged. While a runtime is current, a launch
// shows the review dialog and completes when it closes (the answer is logged, never told, as in the
// store); one dialog shows at a time, and a launch during it completes at once. Tasks still waiting
// when the manager is destroyed end as cancelled.
class ReviewManager {
public:
    explicit ReviewManager(ReviewSimulationSettings settings = {});
    ~ReviewManager();
    ReviewManager(const ReviewManager&) = delete;
    ReviewManager& operator=(const ReviewManager&) = delete;

    ReviewSimulationSettings& Settings();

    engine::Task<ReviewFlowRequest> RequestReviewFlow();
    // An info may be launched once; a second launch, or an unknown info, gives ErrorLaunchingFlow.
    engine::Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info);
    // Opens the application's page in the store.
    static void OpenStorePage(const std::string& applicationId);

private:
    class Impl;
    std::shared_ptr<Impl> _impl;
};

}  // namespace vendors::review
