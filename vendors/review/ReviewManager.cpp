#include "vendors/review/ReviewManager.h"

#include <set>

#include "engine/async/Wait.h"
#include "engine/core/Application.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Log.h"

namespace vendors::review {

class ReviewManager::Impl {
public:
    ReviewSimulationSettings Settings;
    engine::CancellationTokenSource Cancel;
    int NextId = 0;
    std::set<int> Granted;

    explicit Impl(ReviewSimulationSettings settings) : Settings(settings) {}
};

ReviewManager::ReviewManager(ReviewSimulationSettings settings) : _impl(std::make_shared<Impl>(settings)) {}

ReviewManager::~ReviewManager() {
    _impl->Cancel.Cancel();
}

ReviewSimulationSettings& ReviewManager::Settings() {
    return _impl->Settings;
}

engine::Task<ReviewFlowRequest> ReviewManager::RequestReviewFlow() {
    const std::shared_ptr<Impl> impl = _impl;
    engine::Log::Info("Review: flow requested");
    co_await engine::DelayUnscaled(impl->Settings.AnswerDelaySeconds, impl->Cancel.Token());
    if (impl->Settings.RequestError != ReviewErrorCode::NoError) {
        engine::Log::Warning("Review: request failed with {0}", ToString(impl->Settings.RequestError));
        co_return ReviewFlowRequest{std::nullopt, impl->Settings.RequestError};
    }
    const int id = ++impl->NextId;
    impl->Granted.insert(id);
    co_return ReviewFlowRequest{ReviewInfo{id}, ReviewErrorCode::NoError};
}

engine::Task<ReviewErrorCode> ReviewManager::LaunchReviewFlow(ReviewInfo info) {
    const std::shared_ptr<Impl> impl = _impl;
    co_await engine::DelayUnscaled(impl->Settings.AnswerDelaySeconds, impl->Cancel.Token());
    if (impl->Granted.erase(info.Id) == 0) {
        engine::Log::Warning("Review: launch with an unknown or used review info");
        co_return ReviewErrorCode::ErrorLaunchingFlow;
    }
    if (impl->Settings.LaunchError != ReviewErrorCode::NoError) {
        engine::Log::Warning("Review: launch failed with {0}", ToString(impl->Settings.LaunchError));
        co_return impl->Settings.LaunchError;
    }
    engine::Log::Info("Review: the review panel was shown and closed");
    co_return ReviewErrorCode::NoError;
}

void ReviewManager::OpenStorePage(const std::string& applicationId) {
    engine::Log::Info("Review: opening the store page of {0}", applicationId);
    engine::Application::OpenURL("market://details?id=" + applicationId);
}

}  // namespace vendors::review
