/*
 * Steps a scheduler by hand and records when the dispatched actions run. The cases contrast new
 * actions, which coalesce, with one shared action, which does not, and then check errors and
 * lifetime. Flush is not called here, so the runs come from the delayed path.
 */
#include "packages/services-sdk/Core/Utils/DebounceDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/async/TaskScheduler.h"
#include "engine/core/LogCapture.h"

namespace game::OrbexSdk::Core::Utils {
namespace {

// Four of these frames make up a wait of 200 ms.
constexpr float FRAME = 0.05f;

class DebounceDispatcherTest : public ::testing::Test {
protected:
    // Frames of 50 ms; Now() is the scheduler's time in whole milliseconds.
    int Now() const { return static_cast<int>(_scheduler.ScaledTime() * 1000.0 + 0.5); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            _scheduler.RunFrame(FRAME);
        }
    }

    engine::LogCapture _log;
    engine::TaskScheduler _scheduler;
    // Declared after the scheduler it refers to, so it is built later and destroyed first.
    engine::TaskScheduler::Scope _scope{_scheduler};
};

TEST_F(DebounceDispatcherTest, ANewActionForEveryRequestRunsOnlyTheLast) {
    DebounceDispatcher dispatcher(200);
    std::vector<std::pair<int, int>> runs;  // (request, time)
    for (int request = 1; request <= 5; ++request) {
        // The request number is captured by value, because the loop variable has moved on by the
        // time the action runs.
        dispatcher.Dispatch(
            DebounceDispatcher::MakeAction([&, request] { runs.emplace_back(request, Now()); }));
        Frames(1);
    }
    // 250 ms have passed, so the wait of the first request has ended, but its action had been
    // replaced by then.
    EXPECT_TRUE(runs.empty());
    Frames(10);
    // The fifth request was made at 200 ms.
    EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{5, 400}}));
}

TEST_F(DebounceDispatcherTest, OneSharedActionRunsOncePerRequest) {
    DebounceDispatcher dispatcher(500);
    std::vector<int> runs;
    const auto shared = DebounceDispatcher::MakeAction([&] { runs.push_back(Now()); });
    // The requests come at 0, 100, 200, 300 and 400 ms, and each run lands 500 ms after its own
    // request.
    for (int request = 0; request < 5; ++request) {
        dispatcher.Dispatch(shared);
        Frames(2);
    }
    Frames(20);
    EXPECT_EQ(runs, (std::vector<int>{500, 600, 700, 800, 900}));
}

TEST_F(DebounceDispatcherTest, RequestsFartherApartThanTheWaitEachRun) {
    DebounceDispatcher dispatcher(200);
    int runs = 0;
    dispatcher.Dispatch(DebounceDispatcher::MakeAction([&] { ++runs; }));
    // Five frames are 250 ms, so the first wait ends before the second request.
    Frames(5);
    dispatcher.Dispatch(DebounceDispatcher::MakeAction([&] { ++runs; }));
    Frames(5);
    EXPECT_EQ(runs, 2);
}

TEST_F(DebounceDispatcherTest, AFailingActionIsLoggedAndTheDispatcherGoesOn) {
    DebounceDispatcher dispatcher(100);
    dispatcher.Dispatch(DebounceDispatcher::MakeAction([] { throw std::runtime_error("save failed"); }));
    Frames(3);
    EXPECT_TRUE(_log.Contains("save failed"));

    bool ran = false;
    dispatcher.Dispatch(DebounceDispatcher::MakeAction([&] { ran = true; }));
    Frames(3);
    EXPECT_TRUE(ran);
}

TEST_F(DebounceDispatcherTest, AWaitingActionOutlivesItsDispatcher) {
    bool ran = false;
    {
        DebounceDispatcher dispatcher(100);
        dispatcher.Dispatch(DebounceDispatcher::MakeAction([&] { ran = true; }));
    }
    // The waiting coroutine holds the state and the action itself, so neither went away with the
    // dispatcher.
    Frames(3);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace game::OrbexSdk::Core::Utils
