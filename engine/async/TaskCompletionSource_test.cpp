/*
 * These tests end a TaskCompletionSource by hand and check what the routines awaiting its task
 * saw. In each one a lambda coroutine runs synchronously until it suspends on GetTask(), then the
 * test calls a TrySet... method, which resumes the routine on the same call stack. No scheduler or
 * frame is needed, so the recorded steps show the exact order of control between the completing
 * call and its awaiters.
 */
#include "engine/async/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/OperationCanceled.h"

namespace engine {
namespace {

TEST(TaskCompletionSourceTest, CompletingResumesAwaitersInOrderBeforeReturning) {
    std::vector<std::string> steps;
    TaskCompletionSource<bool> source;
    auto waiter = [&](std::string name) -> Task<void> {
        steps.push_back(name + " waits");
        bool result = co_await source.GetTask();
        steps.push_back(name + (result ? " resumed true" : " resumed false"));
    };
    Task<void> first = waiter("first");
    Task<void> second = waiter("second");
    steps.push_back("set");
    // Both routines run to their end inside this call, so "after set" is recorded last.
    EXPECT_TRUE(source.TrySetResult(true));
    steps.push_back("after set");
    EXPECT_FALSE(source.TrySetResult(false));  // the first one wins

    EXPECT_EQ(steps, (std::vector<std::string>{"first waits", "second waits", "set", "first resumed true",
                                               "second resumed true", "after set"}));
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_THROW(source.SetResult(false), std::logic_error);
}

TEST(TaskCompletionSourceTest, ErrorsAndCancellationReachTheAwaiter) {
    struct Case {
        std::function<void(TaskCompletionSource<void>&)> complete;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {[](auto& s) { s.TrySetResult(); }, "ok"},
        {[](auto& s) { s.TrySetException(std::make_exception_ptr(std::runtime_error("x"))); }, "error x"},
        {[](auto& s) { s.TrySetCanceled(); }, "cancelled"},
    };
    // A source can end only once, so each case gets its own.
    for (const Case& c : cases) {
        TaskCompletionSource<void> source;
        std::string outcome;
        auto waiter = [&]() -> Task<void> {
            try {
                co_await source.GetTask();
                outcome = "ok";
            } catch (const OperationCanceled&) {
                outcome = "cancelled";
            } catch (const std::runtime_error& e) {
                outcome = std::string("error ") + e.what();
            }
        };
        Task<void> task = waiter();
        c.complete(source);
        EXPECT_EQ(outcome, c.expected);
        // The routine catches the error itself, so its own task succeeds even when the source's
        // task failed or was cancelled.
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
}

TEST(TaskCompletionSourceTest, AwaiterMayDropTheSourceWhileItIsBeingCompleted) {
    auto source = std::make_unique<TaskCompletionSource<int>>();
    std::optional<int> got;
    auto waiter = [&]() -> Task<void> {
        got = co_await source->GetTask();
        // Destroys the source while its TrySetResult is still on the stack. The copy of the state
        // reference held there keeps the state alive until Finish returns.
        source.reset();
    };
    Task<void> task = waiter();
    TaskCompletionSource<int>* raw = source.get();
    raw->TrySetResult(3);  // `raw` is gone when this returns
    EXPECT_EQ(got, 3);
    EXPECT_EQ(source, nullptr);
}

}  // namespace
}  // namespace engine
