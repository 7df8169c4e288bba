/*
 * Tests the manager's request and launch logic with just a task scheduler. No Runtime is created,
 * so a launch completes without a dialog. Await steps the scheduler by hand until a task ends and
 * returns its result.
 */
#include "vendors/review/ReviewManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/async/TaskScheduler.h"
#include "engine/core/LogCapture.h"

namespace vendors::review {
namespace {

class ReviewTest : public ::testing::Test {
protected:
    ReviewTest() : _scope(_scheduler) {}

    template <class T>
    T Await(engine::Task<T> task) {
        // Ten frames of 0.1 seconds give up to one second, well past the default delay of 0.2, and
        // keep a stuck task from hanging the test.
        for (int i = 0; i < 10 && !task.IsCompleted(); ++i) {
            _scheduler.RunFrame(0.1f);
        }
        // Read at once: a coroutine left waiting here would outlive these locals.
        std::optional<T> result;
        if (task.IsCompletedSuccessfully()) {
            result = task.Result();
        }
        EXPECT_TRUE(result.has_value());
        // The fallback value lets a failed task be reported as a test failure instead of reading
        // an empty optional; T must be default-constructible.
        return result.value_or(T{});
    }

    // Declared before the scope that refers to it, so it is built first and destroyed last.
    engine::TaskScheduler _scheduler;
    engine::TaskScheduler::Scope _scope;
    engine::LogCapture _log;
};

TEST_F(ReviewTest, RequestThenLaunchOnce) {
    ReviewManager manager;
    const auto request = Await(manager.RequestReviewFlow());
    ASSERT_TRUE(request.Info);
    EXPECT_EQ(request.Error, ReviewErrorCode::NoError);
    EXPECT_EQ(Await(manager.LaunchReviewFlow(*request.Info)), ReviewErrorCode::NoError);
    // The first launch erased the id, so the same info is refused now.
    EXPECT_EQ(Await(manager.LaunchReviewFlow(*request.Info)), ReviewErrorCode::ErrorLaunchingFlow);
    EXPECT_TRUE(_log.Contains("Review: the review panel was shown"));
}

TEST_F(ReviewTest, ConfiguredErrors) {
    ReviewSimulationSettings s;
    s.RequestError = ReviewErrorCode::StoreNotFound;
    ReviewManager manager(s);
    const auto request = Await(manager.RequestReviewFlow());
    EXPECT_FALSE(request.Info);
    EXPECT_EQ(request.Error, ReviewErrorCode::StoreNotFound);

    // Settings() returns a reference to the live settings, so the change reaches the next request
    // of the same manager.
    manager.Settings().RequestError = ReviewErrorCode::NoError;
    manager.Settings().LaunchError = ReviewErrorCode::ErrorLaunchingFlow;
    const auto granted = Await(manager.RequestReviewFlow());
    EXPECT_EQ(Await(manager.LaunchReviewFlow(*granted.Info)), ReviewErrorCode::ErrorLaunchingFlow);
}

TEST_F(ReviewTest, TheStorePageIsLogged) {
    ReviewManager::OpenStorePage("com.catgame.app");
    EXPECT_TRUE(_log.Contains("market://details?id=com.catgame.app"));
}

}  // namespace
}  // namespace vendors::review
