/*
 * Steps tasks by hand to fix the order in which joined, raced and timed tasks end. Worker
 * coroutines append to one shared list of steps and give up control once per frame, so a test
 * moves them on with RunFrame and can compare the whole list. Errors that lose the race are looked
 * for in the captured log.
 */
#include "engine/async/WhenAll.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/CancelAfter.h"
#include "engine/async/TaskScheduler.h"
#include "engine/async/Wait.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/LogCapture.h"

namespace engine {
namespace {

class WhenAllTest : public ::testing::Test {
protected:
    // Runs up to its first wait inside the call, so the first step is written before the caller
    // gets the task. With `frames` = 2 it ends in the second RunFrame.
    Task<int> Worker(std::string name, int frames, int result, bool fail = false) {
        for (int i = 1; i <= frames; ++i) {
            steps.push_back(name + std::to_string(i));
            co_await NextFrame();
        }
        if (fail)
            throw std::runtime_error(name + " failed");
        steps.push_back(name + " done");
        co_return result;
    }

    TaskScheduler scheduler;
    // Built from the scheduler and so declared after it; it is also destroyed before it.
    TaskScheduler::Scope scope{scheduler};
    std::vector<std::string> steps;
};

TEST_F(WhenAllTest, ThreeTasksInterleaveOnOneThread) {
    Task<int> a = Worker("a", 1, 1);
    Task<int> b = Worker("b", 3, 2);
    Task<int> c = Worker("c", 2, 3);
    // The coroutine reaches its captures through this closure, so the closure must live in a local
    // until the task has ended.
    auto all = [&]() -> Task<int> {
        co_await WhenAll(a, b, c);
        steps.push_back("all");
        co_return a.Result() + b.Result() + c.Result();
    };
    Task<int> total = all();
    while (!total.IsCompleted())
        scheduler.RunFrame(0.016f);
    EXPECT_EQ(total.Result(), 6);
    // Within a frame the workers resume in the order they began to wait, and the joining task
    // resumes in the same frame as its last input.
    EXPECT_EQ(steps, (std::vector<std::string>{"a1", "b1", "c1",                    // started at once
                                               "a done", "b2", "c2",                // frame 1
                                               "b3", "c done", "b done", "all"}));  // frames 2 and 3
}

TEST_F(WhenAllTest, FailsOnTheFirstErrorWhileTheOthersRunOn) {
    LogCapture log;
    Task<int> slow = Worker("slow", 3, 1);
    Task<int> bad = Worker("bad", 1, 0, true);
    Task<int> worse = Worker("worse", 2, 0, true);
    // Only "bad" ends in the first frame; "worse" needs two and "slow" three.
    Task<void> all = WhenAll(std::vector<Task<int>>{slow, bad, worse});
    scheduler.RunFrame(0.016f);
    ASSERT_TRUE(all.IsFaulted());
    try {
        all.Result();
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "bad failed");
    }
    while (!slow.IsCompleted())
        scheduler.RunFrame(0.016f);
    EXPECT_EQ(slow.Result(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "worse failed")) << "a later error must not vanish";
}

TEST_F(WhenAllTest, CompleteInputGivesACompleteTask) {
    EXPECT_TRUE(WhenAll(Task<void>::Completed(), Task<int>::FromResult(2)).IsCompletedSuccessfully());
    EXPECT_TRUE(WhenAll(std::vector<Task<void>>{}).IsCompletedSuccessfully());
}

TEST_F(WhenAllTest, WhenAnyGivesTheFirstToEnd) {
    Task<int> slow = Worker("slow", 3, 1);
    Task<int> fast = Worker("fast", 1, 2);
    Task<std::size_t> any = WhenAny(slow, fast);
    scheduler.RunFrame(0.016f);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), 1u);
    EXPECT_FALSE(slow.IsCompleted());

    // An error counts as an end too: "bad" throws in the first frame, before "late" is through.
    Task<std::size_t> failing = WhenAny(Worker("bad", 1, 0, true), Worker("late", 2, 0));
    scheduler.RunFrame(0.016f);
    EXPECT_THROW(failing.Result(), std::runtime_error);
}

TEST_F(WhenAllTest, CancelAfterCancelsTheSourceLater) {
    CancellationTokenSource cts;
    CancelAfter(cts, 0.25f);
    // Two frames add up to 0.2 s, short of 0.25 s; the third reaches 0.3 s.
    scheduler.RunFrame(0.1f);
    scheduler.RunFrame(0.1f);
    EXPECT_FALSE(cts.IsCancellationRequested());
    scheduler.RunFrame(0.1f);
    EXPECT_TRUE(cts.IsCancellationRequested());

    CancellationTokenSource early;
    CancelAfter(early, 10.0f);
    early.Cancel();
    EXPECT_EQ(scheduler.PendingCount(), 0u) << "the timer stops with the source";
}

}  // namespace
}  // namespace engine
