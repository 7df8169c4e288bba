/*
 * Checks who learns of a task's end when its awaiter may leave early through a token. The fixture
 * awaits a task completed by hand and writes the outcome as one line, so the tests compare lists
 * of lines and the captured log. Whichever ends first, task or token, decides the line; what comes
 * second leaves no line and reaches the log only if it is an error.
 */
#include "engine/async/WithCancellation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskScheduler.h"
#include "engine/async/Wait.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/OperationCanceled.h"

namespace engine {
namespace {

class WithCancellationTest : public ::testing::Test {
protected:
    // Awaits `task` through the token and writes what it got.
    Task<void> Await(Task<int> task, CancellationToken token) {
        // Results, cancels and standard exceptions all end as a line here, so the awaiting task
        // itself completes successfully even after a cancel.
        try {
            const int value = co_await WithCancellation(std::move(task), std::move(token));
            steps.push_back("value " + std::to_string(value));
        } catch (const OperationCanceled&) {
            // Stands before the general handler, so that a cancel is written as one whatever its
            // base class.
            steps.push_back("canceled");
        } catch (const std::exception& e) {
            steps.push_back(std::string("error ") + e.what());
        }
    }

    LogCapture log;
    TaskScheduler scheduler;
    TaskScheduler::Scope scope{scheduler};
    CancellationTokenSource source;
    std::vector<std::string> steps;
};

// The case the combinator is for: a step that takes no token is given up inside Cancel(), and runs on.
TEST_F(WithCancellationTest, TheAwaiterLeavesInsideCancelWhileTheTaskRunsOn) {
    TaskCompletionSource<int> inner;
    Task<void> awaiting = Await(inner.GetTask(), source.Token());
    scheduler.RunFrame(0.016f);
    EXPECT_TRUE(steps.empty());

    // No frame runs between this call and the check: the token's callback cancels the combinator's
    // source, which resumes the awaiter before Cancel returns.
    source.Cancel();
    EXPECT_EQ(steps, std::vector<std::string>{"canceled"});
    EXPECT_TRUE(awaiting.IsCompletedSuccessfully());

    // The task itself was not stopped; its late result has nobody to go to.
    EXPECT_TRUE(inner.TrySetResult(5));
    // The relay still receives the 5, but its TrySetResult finds the source already cancelled and
    // the value is dropped without a log entry.
    EXPECT_EQ(steps, std::vector<std::string>{"canceled"});
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(WithCancellationTest, AnEndBeforeTheCancelPassesThroughAndTheCancelIsIgnored) {
    TaskCompletionSource<int> succeeding;
    TaskCompletionSource<int> failing;
    Task<void> first = Await(succeeding.GetTask(), source.Token());
    Task<void> second = Await(failing.GetTask(), source.Token());
    succeeding.TrySetResult(7);
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("bad")));
    // Both relays have passed on their outcome by now and disposed of their registrations, so this
    // changes nothing.
    source.Cancel();
    EXPECT_EQ(steps, (std::vector<std::string>{"value 7", "error bad"}));
    EXPECT_EQ(log.Entries().size(), 0u);
}

TEST_F(WithCancellationTest, AnErrorAfterTheCancelIsLoggedAsUnobservedAndALateCancellationIsNot) {
    TaskCompletionSource<int> failing;
    TaskCompletionSource<int> canceled;
    Task<void> first = Await(failing.GetTask(), source.Token());
    Task<void> second = Await(canceled.GetTask(), source.Token());
    source.Cancel();
    // The relay cannot hand this error to the cancelled source, so it reports it as unobserved.
    failing.TrySetException(std::make_exception_ptr(std::runtime_error("too late")));
    // This also arrives in the relay as an exception that the source refuses, but the task counts
    // as cancelled and is not reported. Hence one log entry for two late ends.
    canceled.TrySetCanceled();
    EXPECT_EQ(steps, (std::vector<std::string>{"canceled", "canceled"}));
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "too late"));
}

TEST_F(WithCancellationTest, ACancelledTokenOrACompleteTaskEndsAtOnce) {
    source.Cancel();
    TaskCompletionSource<int> pending;
    EXPECT_TRUE(WithCancellation(pending.GetTask(), source.Token()).IsCanceled());

    CancellationTokenSource other;
    EXPECT_EQ(WithCancellation(Task<int>::FromResult(3), other.Token()).Result(), 3);
    // Without a source behind it, the token can never fire: the task is awaited as it is.
    Task<int> same = pending.GetTask();
    // Equal state pointers show that the same task came back, with no relay in between.
    EXPECT_EQ(WithCancellation(same, CancellationToken::None()).GetState().get(), same.GetState().get());
    pending.TrySetResult(0);
}

// Cancelling ends only the awaiting routine. The relay goes on waiting for the inner task, so the
// count can fall back only after both the cancel and the inner result.
TEST_F(WithCancellationTest, NoRoutineIsLeftOnceBothHaveEnded) {
    const std::size_t before = LiveTaskRoutines();
    {
        TaskCompletionSource<int> inner;
        Task<void> awaiting = Await(inner.GetTask(), source.Token());
        EXPECT_GT(LiveTaskRoutines(), before);
        source.Cancel();
        inner.TrySetResult(1);
    }
    EXPECT_EQ(LiveTaskRoutines(), before);
}

}  // namespace
}  // namespace engine
