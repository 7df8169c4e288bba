/*
 * Drives coroutine tasks by hand, one RunFrame call at a time, and checks when they advance, what
 * they yield and which errors reach the log. Routines start inside the call that creates them and
 * append to a shared list of steps, so comparing that list proves the order of execution. A
 * scheduler has to be current before a routine awaits a frame, which is why both fixture and
 * parameterized test open a scope first. Closures with captures must outlive their suspended
 * routines, since the coroutine reads captures through the closure object.
 */
#include "engine/async/Task.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/TaskCompletionSource.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/Wait.h"
#include "engine/core/LogCapture.h"
#include "engine/core/OperationCanceled.h"

namespace engine {
namespace {

class TaskTest : public ::testing::Test {
protected:
    TaskScheduler scheduler;
    // Declared after the scheduler it refers to, so it is destroyed before it.
    TaskScheduler::Scope scope{scheduler};
    std::vector<std::string> steps;
};

TEST_F(TaskTest, RunsSynchronouslyToItsFirstWait) {
    auto routine = [this]() -> Task<int> {
        steps.push_back("1");
        co_await Task<void>::Completed();  // already complete: no suspension
        steps.push_back("2");
        co_await NextFrame();
        steps.push_back("3");
        co_return 42;
    };
    Task<int> task = routine();
    steps.push_back("returned");
    EXPECT_EQ(steps, (std::vector<std::string>{"1", "2", "returned"}));
    EXPECT_FALSE(task.IsCompleted());
    // Reading the result early throws instead of blocking.
    EXPECT_THROW(task.Result(), std::logic_error);

    // NextFrame targets the current frame number plus one, so a single frame is enough.
    scheduler.RunFrame(0.016f);
    EXPECT_EQ(steps.back(), "3");
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(task.Result(), 42);
}

TEST_F(TaskTest, ExceptionsTravelThroughAwaits) {
    auto inner = []() -> Task<int> {
        co_await NextFrame();
        throw std::runtime_error("inner failed");
    };
    auto outer = [&]() -> Task<std::string> {
        try {
            co_return std::to_string(co_await inner());
        } catch (const std::runtime_error& e) {
            co_return std::string("caught ") + e.what();
        }
    };
    Task<std::string> task = outer();
    // The inner failure resumes the outer routine within this same frame.
    scheduler.RunFrame(0.016f);
    EXPECT_EQ(task.Result(), "caught inner failed");
}

TEST_F(TaskTest, ManyAwaitersEachGetTheResultInAwaitOrder) {
    TaskCompletionSource<std::string> source;
    Task<std::string> shared = source.GetTask();
    auto waiter = [&](std::string name) -> Task<void> {
        std::string value = co_await shared;
        steps.push_back(name + " " + value);
    };
    // Both suspend on the unfinished source: a becomes the first continuation and b is queued
    // behind it. Setting the result resumes them in that order, each with its own copy of the
    // string.
    Task<void> a = waiter("a");
    Task<void> b = waiter("b");
    source.TrySetResult("x");
    Task<void> c = waiter("c");  // already complete: runs through at once
    EXPECT_EQ(steps, (std::vector<std::string>{"a x", "b x", "c x"}));
}

TEST_F(TaskTest, MoveOnlyResultsAreHandedOver) {
    auto make = []() -> Task<std::unique_ptr<int>> { co_return std::make_unique<int>(5); };
    auto use = [&]() -> Task<int> {
        std::unique_ptr<int> p = co_await make();
        co_return *p;
    };
    // Nothing here suspends, so the result is ready without a frame. A unique_ptr can't be copied,
    // so awaiting moves it out of the task and works once.
    EXPECT_EQ(use().Result(), 5);
}

TEST_F(TaskTest, QuietAwaitReportsCancellationAndRethrowsErrors) {
    auto cancelled = []() -> Task<int> {
        co_await NextFrame();
        throw OperationCanceled();
    };
    auto failed = []() -> Task<void> {
        co_await NextFrame();
        throw std::runtime_error("bad");
    };
    auto caller = [&]() -> Task<void> {
        // Cancellation becomes an empty optional here, while other errors still throw, as the next
        // await shows.
        std::optional<int> value = co_await cancelled().NoThrow();
        steps.push_back(value ? "value" : "cancelled");
        try {
            co_await failed().NoThrow();
        } catch (const std::runtime_error&) {
            steps.push_back("error");
        }
        WaitStatus status = co_await Task<void>::Completed().NoThrow();
        steps.push_back(status == WaitStatus::Completed ? "completed" : "?");
    };
    Task<void> task = caller();
    // The first frame ends the cancelled wait and starts the failing one, whose target is the
    // following frame; hence the second call. The last await is already complete and needs none.
    scheduler.RunFrame(0.016f);
    scheduler.RunFrame(0.016f);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(steps, (std::vector<std::string>{"cancelled", "error", "completed"}));
}

// A routine counts from its start until its frame is freed: dropping its task does not free a waiting one.
TEST_F(TaskTest, LiveRoutinesCountTheFramesThatExist) {
    // The counter is global, so the checks are relative to this starting value.
    const std::size_t before = LiveTaskRoutines();
    TaskCompletionSource<void> source;
    auto waiter = [](Task<void> task) -> Task<void> { co_await task; };
    waiter(source.GetTask()).Forget();
    auto finished = []() -> Task<int> { co_return 1; };
    Task<int> kept = finished();
    // Two frames exist: the waiter suspended on the source, and the finished routine whose frame
    // is held by its kept task. Completing the source frees the first, and overwriting the task
    // frees the second.
    EXPECT_EQ(LiveTaskRoutines(), before + 2);
    source.TrySetResult();
    EXPECT_EQ(LiveTaskRoutines(), before + 1);
    kept = Task<int>();
    EXPECT_EQ(LiveTaskRoutines(), before);
}

// What the log gets for a task that ends with `error`, by what its owner did with it.
struct ErrorReportCase {
    // Becomes part of the test name, so it must be unique and free of spaces.
    const char* name;
    bool cancellation;
    enum class Owner { Forget, Drop, Await } owner;
    const char* expected;  // nullptr: nothing logged
};

class TaskErrorReportTest : public ::testing::TestWithParam<ErrorReportCase> {};

TEST_P(TaskErrorReportTest, LogsOnlyErrorsNobodySaw) {
    const ErrorReportCase& c = GetParam();
    // Outlives the scheduler and its scope, so reports made during their teardown are captured
    // too.
    LogCapture log;
    TaskScheduler scheduler;
    TaskScheduler::Scope scope(scheduler);
    auto routine = [&]() -> Task<void> {
        co_await NextFrame();
        if (c.cancellation)
            throw OperationCanceled();
        throw std::runtime_error("lost error");
    };
    {
        // The task lives in an inner block so its owner is gone before the routine fails; the
        // closure stays outside because the routine still reads it in the next frame.
        Task<void> task = routine();
        if (c.owner == ErrorReportCase::Owner::Forget)
            task.Forget();
        if (c.owner == ErrorReportCase::Owner::Await) {
            // This temporary closure dies while its routine is suspended, which works because it
            // captures nothing and takes the task by value. Catching everything keeps the
            // forgotten watcher from failing and logging the error itself.
            [](Task<void> t) -> Task<void> {
                try {
                    co_await t;
                } catch (...) {
                }
            }(task)
                                    .Forget();
        }
    }
    scheduler.RunFrame(0.016f);
    if (c.expected) {
        // Exactly one entry: reporting a forgotten error marks it observed, so releasing the state
        // doesn't log it again.
        EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
        EXPECT_TRUE(log.Contains(c.expected));
        EXPECT_TRUE(log.Contains("lost error"));
    } else {
        // Cancellation is a status of its own that neither report covers, and an awaited error
        // counts as observed.
        EXPECT_EQ(log.Entries().size(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, TaskErrorReportTest,
    ::testing::Values(ErrorReportCase{"ForgottenError", false, ErrorReportCase::Owner::Forget,
                                      "Unhandled error of an asynchronous routine"},
                      ErrorReportCase{"DroppedError", false, ErrorReportCase::Owner::Drop,
                                      "Unobserved error of an asynchronous routine"},
                      ErrorReportCase{"AwaitedError", false, ErrorReportCase::Owner::Await, nullptr},
                      ErrorReportCase{"ForgottenCancellation", true, ErrorReportCase::Owner::Forget, nullptr},
                      ErrorReportCase{"DroppedCancellation", true, ErrorReportCase::Owner::Drop, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, ForgettingAnAlreadyFailedTaskLogsAtOnce) {
    LogCapture log;
    // The task has already faulted, so Forget itself logs and no frame has to run.
    Task<void>::FromException(std::make_exception_ptr(std::runtime_error("early"))).Forget();
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "early"));
}

TEST_F(TaskTest, AwaitingAnEmptyTaskIsMisuse) {
    // The misuse error is thrown inside the routine, so it ends up in the returned task rather
    // than reaching the caller.
    auto routine = []() -> Task<void> { co_await Task<void>(); };
    Task<void> task = routine();
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::logic_error);
}

}  // namespace
}  // namespace engine
