/*
 * Routines wait on the scheduler and append to a list of steps, and the tests compare that list
 * with the expected order and frame. The first group drives its own scheduler, made current
 * through a Scope, with chosen frame times, so timing is exact and needs no Runtime. The later
 * tests let a real Runtime drive its scheduler through the player loop, which shows where waits
 * resume relative to component updates and to shutdown. A routine that ignores cancellation
 * statuses ends as cancelled when its scheduler goes.
 */
#include "engine/async/TaskScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "engine/async/Wait.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/Component.h"
#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/OperationCanceled.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Gives each test a scheduler of its own. Waits started in the test body register with it, because
// the scope member keeps it current for the whole test.
class SchedulerTest : public ::testing::Test {
protected:
    // Runs frames of (scaled, unscaled) time until `task` completes; returns the frames it took.
    int FramesUntilDone(const Task<void>& task, float scaled, float unscaled, int limit = 100) {
        for (int frame = 1; frame <= limit; ++frame) {
            // BeginFrame must come first: it moves the frame number on, and without that Update
            // would skip a wait started in the same frame.
            scheduler.BeginFrame(scaled, unscaled);
            scheduler.Update();
            scheduler.EndOfFrame();
            if (task.IsCompleted())
                return frame;
        }
        // The limit ran out. A case that expects -1 relies on this to show that its wait does not
        // end.
        return -1;
    }

    TaskScheduler scheduler;
    // Declared after the scheduler, so it is built on a live one and restores the previous
    // scheduler before this one is destroyed.
    TaskScheduler::Scope scope{scheduler};
    std::vector<std::string> steps;
};

struct WaitCase {
    const char* name;
    // A factory and not a ready Wait, because the cases are built before the scheduler of any test
    // exists.
    std::function<Wait()> wait;
    float scaled;
    float unscaled;
    // Counted from 1; -1 means still waiting after the limit of 100 frames.
    int frames;
};

class WaitTimingTest : public SchedulerTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTimingTest, EndsAtTheExpectedFrame) {
    const WaitCase& c = GetParam();
    auto routine = [&]() -> Task<void> { co_await c.wait(); };
    Task<void> task = routine();
    EXPECT_FALSE(task.IsCompleted()) << "no wait ends synchronously";
    EXPECT_EQ(FramesUntilDone(task, c.scaled, c.unscaled), c.frames);
}

// The delays follow from the summed frame times. 0.25 s at 0.1 s a frame is passed at 0.3 s, in
// frame 3. 0.2 s takes 4 frames when scaled time moves by 0.05 s, but 2 frames in unscaled time at
// 0.1 s. With a scaled frame time of 0 the sum stays at 0, so the delay is still pending at the
// limit.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitTimingTest,
    ::testing::Values(
        WaitCase{"DelayZero", [] { return Delay(0); }, 0.1f, 0.1f, 1},
        WaitCase{"DelayExactFrames", [] { return Delay(0.3f); }, 0.1f, 0.1f, 3},
        WaitCase{"DelayBetweenFrames", [] { return Delay(0.25f); }, 0.1f, 0.1f, 3},
        WaitCase{"DelayIsScaled", [] { return Delay(0.2f); }, 0.05f, 0.1f, 4},
        WaitCase{"DelayUnscaledIgnoresScale", [] { return DelayUnscaled(0.2f); }, 0.05f, 0.1f, 2},
        WaitCase{"DelayStopsWhilePaused", [] { return Delay(0.1f); }, 0.0f, 0.1f, -1},
        WaitCase{"DelayFrames", [] { return DelayFrames(3); }, 0.1f, 0.1f, 3},
        WaitCase{"DelayFramesZero", [] { return DelayFrames(0); }, 0.1f, 0.1f, 1},
        WaitCase{"NextFrame", [] { return NextFrame(); }, 0.1f, 0.1f, 1},
        WaitCase{"WaitUntilAlreadyTrue", [] { return WaitUntil([] { return true; }); }, 0.1f, 0.1f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchedulerTest, RealtimeDelayFollowsTheClock) {
    auto clock = std::make_shared<FakeClock>();
    // The scheduler has no real-time source set here, so it reads the engine clock, which this
    // override replaces with the fake one.
    ClockOverride use(clock);
    auto routine = []() -> Task<void> { co_await DelayRealtime(1.0f); };
    Task<void> task = routine();
    scheduler.RunFrame(5.0f);  // frame time does not count
    EXPECT_FALSE(task.IsCompleted());
    clock->AdvanceSeconds(1.0);
    // A frame of zero length is enough: the pass is needed only to compare the clock with the
    // target.
    scheduler.RunFrame(0.0f);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(SchedulerTest, WaitUntilPollsOncePerFrameFromTheNextFrame) {
    int polls = 0;
    bool ready = false;
    auto routine = [&]() -> Task<void> {
        std::function<bool()> isReady = [&] {
            ++polls;
            return ready;
        };
        co_await WaitUntil(std::move(isReady));
    };
    Task<void> task = routine();
    // Starting the wait does not call the predicate; the first poll belongs to the next frame.
    EXPECT_EQ(polls, 0);
    scheduler.RunFrame(0.1f);
    scheduler.RunFrame(0.1f);
    EXPECT_EQ(polls, 2);
    ready = true;
    scheduler.RunFrame(0.1f);
    EXPECT_EQ(polls, 3);
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(SchedulerTest, PredicateErrorEndsTheWaitWithIt) {
    auto routine = []() -> Task<void> {
        std::function<bool()> failing = []() -> bool { throw std::runtime_error("pred"); };
        co_await WaitUntil(std::move(failing));
    };
    Task<void> task = routine();
    // The error does not escape from RunFrame. It is rethrown inside the routine, which lets it go
    // and so ends as faulted.
    scheduler.RunFrame(0.1f);
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

TEST_F(SchedulerTest, CancelledDelayResumesInsideCancel) {
    CancellationTokenSource cts;
    auto routine = [&]() -> Task<void> {
        try {
            co_await Delay(10.0f, cts.Token());
            steps.push_back("elapsed");
        } catch (const OperationCanceled&) {
            steps.push_back("cancelled");
        }
    };
    Task<void> task = routine();
    steps.push_back("cancel");
    // No frame has run since the routine started, so this call alone resumes it, before it
    // returns.
    cts.Cancel();
    steps.push_back("after cancel");
    EXPECT_EQ(steps, (std::vector<std::string>{"cancel", "cancelled", "after cancel"}));
    // The withdrawn wait may still occupy an empty slot, as no pass has compacted the list, but it
    // is not counted.
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(SchedulerTest, QuietWaitsReturnTheirStatus) {
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    CancellationTokenSource live;
    auto routine = [&]() -> Task<void> {
        // The token is cancelled before the wait starts, so the routine carries on without
        // suspending and records its first step inside the call that starts it.
        WaitStatus a = co_await Delay(1.0f, cancelled.Token()).NoThrow();  // at once, no frame
        steps.push_back(a == WaitStatus::Canceled ? "pre-cancelled" : "?");
        WaitStatus b = co_await NextFrame(live.Token()).NoThrow();
        steps.push_back(b == WaitStatus::Completed ? "completed" : "?");
        WaitStatus c = co_await EndOfFrame(live.Token()).NoThrow();
        steps.push_back(c == WaitStatus::Canceled ? "cancelled" : "?");
    };
    Task<void> task = routine();
    EXPECT_EQ(steps, (std::vector<std::string>{"pre-cancelled"}));
    scheduler.BeginFrame(0.1f, 0.1f);
    scheduler.Update();
    // Update has completed the second wait and the routine now waits for the end of the frame.
    // Cancelling before EndOfFrame runs ends that third wait as cancelled.
    live.Cancel();
    EXPECT_EQ(steps, (std::vector<std::string>{"pre-cancelled", "completed", "cancelled"}));
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST_F(SchedulerTest, WaitsStartedWhileTheirPointRunsWaitForItsNextRun) {
    auto routine = [&]() -> Task<void> {
        co_await NextFrame();
        steps.push_back("frame");
        co_await Delay(0);  // started inside the Update pass: next frame
        steps.push_back("delay");
        co_await EndOfFrame();
        steps.push_back("end");
        co_await EndOfFrame();  // started inside the EndOfFrame pass: next frame's end
        steps.push_back("end 2");
        co_await NextFixedUpdate();
        steps.push_back("fixed");
    };
    Task<void> task = routine();
    std::vector<std::string> frames;
    for (int i = 1; i <= 4; ++i) {
        scheduler.BeginFrame(0.1f, 0.1f);
        scheduler.FixedStep();
        scheduler.Update();
        scheduler.EndOfFrame();
        frames.push_back(std::to_string(steps.size()));
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"frame", "delay", "end", "end 2", "fixed"}));
    // Steps recorded by the end of each frame. Frame 1 gives "frame". Frame 2 gives "delay" at
    // Update and "end" at its end. Frame 3 gives only "end 2", since that wait began during the
    // previous end-of-frame pass. Frame 4 gives "fixed" at its physics step.
    EXPECT_EQ(frames, (std::vector<std::string>{"1", "3", "4", "5"}));
}

TEST_F(SchedulerTest, WaitsEndInTheOrderTheyStarted) {
    auto routine = [&](std::string name, float delay) -> Task<void> {
        co_await Delay(delay);
        steps.push_back(name);
    };
    Task<void> a = routine("a", 0.2f);
    Task<void> b = routine("b", 0.1f);
    Task<void> c = routine("c", 0.15f);
    // One long frame makes all three delays due in the same pass. They then end in the order they
    // started, though b has the shortest delay.
    scheduler.RunFrame(0.5f);
    EXPECT_EQ(steps, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(SchedulerTest, ContinuationMayCancelALaterWaitOfTheSamePass) {
    CancellationTokenSource cts;
    auto first = [&]() -> Task<void> {
        co_await NextFrame();
        steps.push_back("first");
        // The second routine's node lies later in the list of the running pass. Cancelling empties
        // its slot and resumes it at once, and the pass then skips the empty slot.
        cts.Cancel();
    };
    auto second = [&]() -> Task<void> {
        WaitStatus s = co_await NextFrame(cts.Token()).NoThrow();
        steps.push_back(s == WaitStatus::Canceled ? "second cancelled" : "second ran");
    };
    Task<void> a = first();
    Task<void> b = second();
    scheduler.RunFrame(0.1f);
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second cancelled"}));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(SchedulerTest, DestroyingASchedulerCancelsItsWaitsAndFreesTheRoutines) {
    CancellationTokenSource cts;
    auto own = std::make_unique<TaskScheduler>();
    auto freed = std::make_shared<int>(0);
    std::vector<std::string> steps;
    // The routine keeps `freed` in its frame: the count drops once the frame is gone.
    auto routine = [&steps]([[maybe_unused]] std::shared_ptr<int> keep,
                            CancellationToken token) -> Task<void> {
        const WaitStatus first = co_await Delay(1.0f, token).NoThrow();
        steps.push_back(first == WaitStatus::Canceled ? "cancelled" : "ran");
        // A wait started while the scheduler shuts down is cancelled at once.
        const WaitStatus again = co_await NextFrame().NoThrow();
        steps.push_back(again == WaitStatus::Canceled ? "again cancelled" : "again ran");
        // This wait is refused too, but without NoThrow it throws OperationCanceled, which ends
        // the task as cancelled.
        co_await NextFrame();
    };
    Task<void> withToken;
    Task<void> withoutToken;
    {
        // The waits register with `own` and not with the fixture's scheduler. The scope closes
        // before `own` is destroyed, so it never restores or leaves behind a dead scheduler.
        TaskScheduler::Scope inner(*own);
        withToken = routine(freed, cts.Token());
        withoutToken = routine(freed, {});
    }
    // The local pointer and one copy in each of the two suspended frames.
    EXPECT_EQ(freed.use_count(), 3);
    // The fixture's scheduler is current again here, yet the waits started during the unwinding
    // must be refused. CancelAll makes the closing scheduler current while it resumes the
    // routines, so NextFrame() reaches that one.
    own.reset();
    EXPECT_TRUE(withToken.IsCanceled());
    EXPECT_TRUE(withoutToken.IsCanceled());
    // The first routine unwinds to its end before the second is resumed, so their steps do not
    // mix.
    EXPECT_EQ(steps,
              (std::vector<std::string>{"cancelled", "again cancelled", "cancelled", "again cancelled"}));
    // Both routines have ended, but each task still holds a reference to its frame. The frame, and
    // the pointer copied into it, go when that last reference is dropped.
    withToken = {};
    withoutToken = {};
    EXPECT_EQ(freed.use_count(), 1) << "both frames were freed";
    cts.Cancel();  // the token outlives the waits without harm
}

// A component that runs a routine from its Update and records the frame phases.
class Runner : public Component {
public:
    ENGINE_COMPONENT(Runner)

    std::vector<std::string>* steps = nullptr;
    std::function<Task<void>(Runner&)> routine;  // kept alive: the coroutine lives in its captures
    Task<void> task;
    bool started = false;

    void Update() override {
        steps->push_back("Update " + std::to_string(Time::FrameCount()));
        // The exchange returns the old value, so the routine starts once. While no routine is set,
        // the left side is false and `started` stays false, which lets a routine assigned later
        // still start.
        if (routine && !std::exchange(started, true))
            task = routine(*this);
    }
    void LateUpdate() override { steps->push_back("LateUpdate " + std::to_string(Time::FrameCount())); }
};

class RuntimeWaitTest : public ::testing::Test {
protected:
    Runner& MakeRunner() {
        Runner& r = GameObject::Create("runner").AddComponent<Runner>();
        // Has to be set before the first frame, because Update and LateUpdate use the pointer
        // unchecked.
        r.steps = &steps;
        return r;
    }
    std::string Frame() { return std::to_string(Time::FrameCount()); }

    // Declared before the runtime, so it exists from before the runtime starts until after it is
    // destroyed.
    LogCapture log;
    Runtime runtime;
    std::vector<std::string> steps;
};

TEST_F(RuntimeWaitTest, WaitsResumeAtTheirPointsOfTheFrame) {
    Runner& runner = MakeRunner();
    runner.routine = [this](Runner&) -> Task<void> {
        co_await NextFrame();
        steps.push_back("next frame " + Frame());
        co_await EndOfFrame();
        steps.push_back("end of frame " + Frame());
        co_await NextFixedUpdate();
        steps.push_back("fixed step " + Frame());
        // Starts in the physics step of frame 3, before that frame's Update point. The wait is
        // stamped with frame 3, so it is passed over there and ends in frame 4.
        co_await Delay(0);
        steps.push_back("delay 0 " + Frame());
    };
    runtime.Frame(0.02f);  // Start; the first Update starts the routine
    runtime.Frame(0.02f);
    runtime.Frame(0.02f);
    runtime.Frame(0.02f);
    EXPECT_EQ(steps,
              (std::vector<std::string>{"Update 1", "LateUpdate 1",                                    //
                                        "Update 2", "next frame 2", "LateUpdate 2", "end of frame 2",  //
                                        "fixed step 3", "Update 3", "LateUpdate 3",                    //
                                        "Update 4", "delay 0 4", "LateUpdate 4"}));
}

TEST_F(RuntimeWaitTest, DelayFollowsTheTimeScale) {
    Runner& runner = MakeRunner();
    runner.routine = [this](Runner&) -> Task<void> {
        co_await Delay(0.1f);
        steps.push_back("scaled " + Frame());
    };
    Runner& other = MakeRunner();
    other.routine = [this](Runner&) -> Task<void> {
        co_await DelayUnscaled(0.1f);
        steps.push_back("unscaled " + Frame());
    };
    // Both delays start in frame 1. Each later frame adds 0.05 s of unscaled time, reaching 0.1 s
    // in frame 3, but only 0.025 s of scaled time, reaching 0.1 s in frame 5.
    Time::SetTimeScale(0.5f);
    for (int i = 0; i < 6; ++i)
        runtime.Frame(0.05f);
    Time::SetTimeScale(1.0f);
    // Both runners write to the same list, so their phase records are dropped to leave the two
    // routine steps.
    std::erase_if(steps,
                  [](const std::string& s) { return s.rfind("Update", 0) == 0 || s.rfind("Late", 0) == 0; });
    EXPECT_EQ(steps, (std::vector<std::string>{"unscaled 3", "scaled 5"}));
}

TEST_F(RuntimeWaitTest, RoutineBoundToTheDestroyTokenEndsWithItsObject) {
    Runner& runner = MakeRunner();
    runner.routine = [this](Runner& self) -> Task<void> {
        try {
            co_await Delay(60.0f, self.DestroyToken());
        } catch (const OperationCanceled&) {
            steps.push_back("cancelled " + Frame());
            // Rethrowing lets the task end as cancelled; if the handler swallowed the exception,
            // the task would count as successful.
            throw;
        }
    };
    runtime.Frame(0.02f);
    // A copy of the task, since the component that holds the other one goes with its object in the
    // next frame.
    Task<void> task = runner.task;
    task.Forget();
    Object::Destroy(runner.GetGameObject());
    runtime.Frame(0.02f);
    EXPECT_TRUE(task.IsCanceled());
    // The step carries frame number 2, so the cancellation happened within the second frame and
    // not inside the Destroy call made before it.
    EXPECT_NE(std::find(steps.begin(), steps.end(), "cancelled 2"), steps.end());
    EXPECT_EQ(log.Count(LogLevel::Exception), 0u) << "cancellation is not an error";
}

// Records its OnDestroy beside the steps of its routine.
class DestroyRecorder : public Runner {
public:
    ENGINE_COMPONENT(DestroyRecorder)
    void OnDestroy() override { steps->push_back("OnDestroy"); }
};

TEST(RuntimeSchedulerTest, ShutdownCancelsTheWaitsBeforeTheObjectsGo) {
    std::vector<std::string> steps;
    Runtime runtime;
    DestroyRecorder& runner = GameObject::Create("runner").AddComponent<DestroyRecorder>();
    runner.steps = &steps;
    runner.routine = [&steps](Runner&) -> Task<void> {
        const WaitStatus waited = co_await Delay(100.0f).NoThrow();
        steps.push_back(waited == WaitStatus::Canceled ? "cancelled" : "ran");
        const WaitStatus again = co_await NextFrame().NoThrow();
        steps.push_back(again == WaitStatus::Canceled ? "again cancelled" : "again ran");
    };
    runtime.Frame(0.02f);
    // Drops the phase records of the one frame that ran, leaving only what shutdown adds.
    steps.clear();
    // The delay is cancelled first and the routine runs on to its second wait, which the closed
    // scheduler refuses. Only after that does the component get OnDestroy.
    runtime.Shutdown();
    EXPECT_EQ(steps, (std::vector<std::string>{"cancelled", "again cancelled", "OnDestroy"}))
        << "the routine unwinds while its object still exists";
}

TEST(RuntimeSchedulerTest, EachRuntimeHasItsOwnScheduler) {
    TaskScheduler* first = nullptr;
    {
        Runtime runtime;
        first = &TaskScheduler::Current();
        EXPECT_EQ(first, &TaskScheduler::Current());
        auto routine = []() -> Task<void> { co_await Delay(100.0f); };
        // The only task is dropped at once, but the suspended routine holds a reference to itself,
        // so its wait stays pending. The lambda has no captures, so it need not outlive the
        // routine.
        routine().Forget();  // cancelled and freed when its runtime shuts down
        runtime.Frame(0.02f);
        EXPECT_EQ(TaskScheduler::Current().PendingCount(), 1u);
    }
    // The runtime has ended and no Scope is active, so there is nothing for a wait to register
    // with.
    EXPECT_THROW(TaskScheduler::Current(), std::logic_error);
    Runtime again;
    // The second runtime starts with an empty scheduler; the earlier delay does not carry over.
    EXPECT_EQ(TaskScheduler::Current().PendingCount(), 0u);
}

}  // namespace
}  // namespace engine
