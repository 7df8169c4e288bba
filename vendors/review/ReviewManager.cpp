/*
 * Simulates the store's review flow with coroutines that wait, check the settings and, with a
 * runtime, show a ReviewDialog. A request grants an id, and a launch spends it and waits on a
 * completion source until the dialog closes. An answer, the time limit and the manager's
 * destructor all close through CloseDialog. The coroutines share the state in Impl.
 */
#include "vendors/review/ReviewManager.h"

#include <optional>
#include <set>

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/Wait.h"
#include "engine/core/Application.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Log.h"
#include "vendors/overlay/OverlayPanel.h"
#include "vendors/review/ReviewDialog.h"

namespace vendors::review {

// Each coroutine holds a shared_ptr to this state, so it stays valid if the manager is destroyed
// during a wait.
class ReviewManager::Impl {
public:
    ReviewSimulationSettings Settings;
    engine::CancellationTokenSource Cancel;
    int NextId = 0;
    // Ids granted but not yet launched; a launch erases its id, which makes an info single-use.
    std::set<int> Granted;

    std::unique_ptr<ReviewDialog> Dialog;
    // Holds a value only while a dialog is open; completing it resumes the launch that waits.
    std::optional<engine::TaskCompletionSource<>> Closed;
    int DialogGeneration = 0;

    explicit Impl(ReviewSimulationSettings settings) : Settings(settings) {}

    // Shows the dialog; the task completes when it closes.
    engine::Task<> ShowDialog(const std::shared_ptr<Impl>& self) {
        const int generation = ++DialogGeneration;
        Closed.emplace();
        // Captures a plain pointer because this object owns the dialog; a shared_ptr here would
        // form a cycle while the dialog is open.
        Dialog = std::make_unique<ReviewDialog>([this](int stars) {
            if (stars > 0) {
                engine::Log::Info("Review: the player gave {0} stars", stars);
            } else {
                engine::Log::Info("Review: the player chose not to review now");
            }
            CloseDialog(false);
        });
        if (Settings.DialogSeconds > 0) {
            CloseUnanswered(self, generation, Settings.DialogSeconds, Cancel.Token()).Forget();
        }
        return Closed->GetTask();
    }

    // Does nothing if no dialog is open. The source is moved to a local and the member emptied
    // before completing it, because that can resume the waiting launch at once, and the code it
    // runs may open another dialog.
    void CloseDialog(bool canceled) {
        Dialog.reset();
        std::optional<engine::TaskCompletionSource<>> closed = std::move(Closed);
        Closed.reset();
        if (closed) {
            if (canceled) {
                closed->TrySetCanceled();
            } else {
                closed->TrySetResult();
            }
        }
    }

    static engine::Task<> CloseUnanswered(std::shared_ptr<Impl> impl, int generation, float seconds,
                                          engine::CancellationToken token) {
        // NoThrow turns a cancelled wait into a status, so this forgotten task ends quietly.
        const engine::WaitStatus waited = co_await engine::DelayUnscaled(seconds, token).NoThrow();
        if (waited == engine::WaitStatus::Canceled) {
            co_return;
        }
        // Guards against a stale timer: if dialog 1 was answered and dialog 2 is open, the timer
        // of generation 1 finds the counter at 2 and leaves it alone.
        if (impl->Dialog && impl->DialogGeneration == generation) {
            engine::Log::Info("Review: the dialog closed unanswered");
            impl->CloseDialog(false);
        }
    }
};

ReviewManager::ReviewManager(ReviewSimulationSettings settings) : _impl(std::make_shared<Impl>(settings)) {}

// Both steps are needed: the token ends the timed waits, but a launch waiting on an open dialog is
// only released by cancelling its completion source.
ReviewManager::~ReviewManager() {
    _impl->Cancel.Cancel();
    _impl->CloseDialog(true);
}

ReviewSimulationSettings& ReviewManager::Settings() {
    return _impl->Settings;
}

engine::Task<ReviewFlowRequest> ReviewManager::RequestReviewFlow() {
    // Copied before the first wait, since the manager itself may be gone when the coroutine
    // resumes.
    const std::shared_ptr<Impl> impl = _impl;
    engine::Log::Info("Review: flow requested");
    co_await engine::DelayUnscaled(impl->Settings.AnswerDelaySeconds, impl->Cancel.Token());
    if (impl->Settings.RequestError != ReviewErrorCode::NoError) {
        engine::Log::Warning("Review: request failed with {0}", ToString(impl->Settings.RequestError));
        co_return ReviewFlowRequest{std::nullopt, impl->Settings.RequestError};
    }
    // Ids start at 1, so a default ReviewInfo with Id 0 never matches a grant.
    const int id = ++impl->NextId;
    impl->Granted.insert(id);
    co_return ReviewFlowRequest{ReviewInfo{id}, ReviewErrorCode::NoError};
}

engine::Task<ReviewErrorCode> ReviewManager::LaunchReviewFlow(ReviewInfo info) {
    const std::shared_ptr<Impl> impl = _impl;
    co_await engine::DelayUnscaled(impl->Settings.AnswerDelaySeconds, impl->Cancel.Token());
    // Comes before the configured error, so a launch that fails by LaunchError has spent its info
    // too.
    if (impl->Granted.erase(info.Id) == 0) {
        engine::Log::Warning("Review: launch with an unknown or used review info");
        co_return ReviewErrorCode::ErrorLaunchingFlow;
    }
    if (impl->Settings.LaunchError != ReviewErrorCode::NoError) {
        engine::Log::Warning("Review: launch failed with {0}", ToString(impl->Settings.LaunchError));
        co_return impl->Settings.LaunchError;
    }
    // Without a runtime, or with a dialog already open, the launch goes straight on to NoError.
    if (overlay::OverlayPanel::CanShow() && !impl->Dialog) {
        co_await impl->ShowDialog(impl);
    }
    engine::Log::Info("Review: the review panel was shown and closed");
    co_return ReviewErrorCode::NoError;
}

void ReviewManager::OpenStorePage(const std::string& applicationId) {
    engine::Log::Info("Review: opening the store page of {0}", applicationId);
    engine::Application::OpenURL("market://details?id=" + applicationId);
}

}  // namespace vendors::review
