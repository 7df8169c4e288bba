/*
 * Drives a Runtime one frame at a time and checks the outcome, mostly through a shared call log.
 * Probes and loop hooks append short names to that log, so one string comparison covers order,
 * omissions and duplicates together. Frames usually get an explicit delta, which keeps results
 * independent of real time; the clock test installs a fake clock and lets the runtime measure
 * instead. Further tests cover time scaling, fixed steps, nested runtimes and application events.
 */
#include "engine/core/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Probe_test.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

using testing::CallLog;
using testing::Probe;

// Members are destroyed in reverse order, so the runtime goes first. Its shutdown destroys the
// remaining objects while the log their probes were given and the log capture still exist;
// declaring the runtime above them would break that.
class RuntimeTest : public ::testing::Test {
protected:
    Probe& Make(const std::string& id) { return GameObject::Create(id).AddComponent<Probe>(log, id); }

    CallLog log;
    LogCapture capture;
    Runtime runtime;
};

// Within a phase, component callbacks come before the hooks, and hooks run by ascending order
// value. Registration here is mostly the reverse of the expected sequence, so the result can't
// come from registration order alone.
TEST_F(RuntimeTest, PhasesAndHooksRunInTheDocumentedOrder) {
    PlayerLoop& loop = runtime.Loop();
    auto hook = [&](const char* name) { return [this, name] { log.Add(name); }; };
    loop.Add(LoopPhase::EndOfFrame, LoopOrder::Layout, hook("layout"));
    loop.Add(LoopPhase::EndOfFrame, LoopOrder::TasksEndOfFrame, hook("endOfFrameTasks"));
    loop.Add(LoopPhase::Render, LoopOrder::Render, hook("render"));
    loop.Add(LoopPhase::LateUpdate, LoopOrder::LateTweens, hook("lateTweens"));
    loop.Add(LoopPhase::LateUpdate, LoopOrder::ContainerLateTick, hook("lateTick"));
    loop.Add(LoopPhase::Update, LoopOrder::Tweens, hook("tweens"));
    loop.Add(LoopPhase::Update, LoopOrder::TaskContinuations, hook("tasks"));
    loop.Add(LoopPhase::Update, LoopOrder::ContainerTick, hook("tick"));
    loop.Add(LoopPhase::Update, LoopOrder::ContainerTick, hook("tick2"));  // equal order: registration order
    loop.Add(LoopPhase::FixedUpdate, LoopOrder::PhysicsCallbacks, hook("contacts"));
    loop.Add(LoopPhase::FixedUpdate, LoopOrder::PhysicsSimulate, hook("simulate"));
    loop.Add(LoopPhase::Initialization, LoopOrder::InputPoll, hook("input"));

    Probe& a = Make("a");
    a.on["OnDestroy"] = [](Probe&) {};
    // Destruction is deferred: the probe still gets LateUpdate in this frame, and its OnDisable
    // and OnDestroy follow the last EndOfFrame hook.
    a.on["Update"] = [](Probe& p) { Object::Destroy(p.GetGameObject()); };
    log.Clear();
    runtime.Frame(0.02f);
    EXPECT_EQ(
        log.Take(),
        "input a.Start a.FixedUpdate simulate contacts a.Update tick tick2 tasks tweens a.LateUpdate lateTick"
        " lateTweens render endOfFrameTasks layout a.OnDisable a.OnDestroy");
}

TEST_F(RuntimeTest, HooksAddedOrRemovedDuringTheirPhase) {
    PlayerLoop& loop = runtime.Loop();
    LoopHookHandle second;
    loop.Add(LoopPhase::Update, 1, [&] {
        log.Add("first");
        second.Remove();  // removed before it runs: it does not run
        static bool added = false;
        if (!added) {
            added = true;
            loop.Add(LoopPhase::Update, 5, [&] { log.Add("late"); });  // waits for the next frame
        }
    });
    second = loop.Add(LoopPhase::Update, 2, [&] { log.Add("second"); });
    // The exception is logged and the phase goes on, so the hook at order 4 still runs.
    loop.Add(LoopPhase::Update, 3, [] { throw std::runtime_error("hook fault"); });
    loop.Add(LoopPhase::Update, 4, [&] { log.Add("fourth"); });
    runtime.Frame(0.02f);
    EXPECT_EQ(log.Take(), "first fourth");
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "hook fault"));
    runtime.Frame(0.02f);
    EXPECT_EQ(log.Take(), "first fourth late");
    // The first hook already removed this registration, so another removal reports false.
    EXPECT_FALSE(second.Remove());
}

TEST(RuntimeLifetime, HandleRemovalAfterTheRuntimeIsGoneIsSafe) {
    LoopHookHandle handle;
    {
        Runtime runtime;
        handle = runtime.Loop().Add(LoopPhase::Update, 0, [] {});
        EXPECT_EQ(&Runtime::Current(), &runtime);
        {
            // The newest runtime becomes the current one, and its destruction gives that role back
            // to the outer runtime.
            Runtime nested;
            EXPECT_EQ(&Runtime::Current(), &nested);
        }
        EXPECT_EQ(&Runtime::Current(), &runtime);
    }
    EXPECT_FALSE(handle.Remove());
    EXPECT_EQ(Runtime::TryCurrent(), nullptr);
    EXPECT_THROW(Runtime::Current(), std::logic_error);
}

TEST_F(RuntimeTest, TimeScalingClampAndFrameCount) {
    EXPECT_EQ(Time::FrameCount(), 0);
    Time::SetTimeScale(0.5f);
    // 0.05 s at scale 0.5 gives a scaled delta of 0.025 s. Both clocks start at zero, so after one
    // frame the totals equal the deltas.
    runtime.Frame(0.05f);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.025f);
    EXPECT_NEAR(Time::TimeSinceStart(), 0.025, 1e-6);
    EXPECT_NEAR(Time::UnscaledTime(), 0.05, 1e-6);

    Time::SetTimeScale(1);
    runtime.Frame(5.0f);  // a long stall counts as MaximumDeltaTime
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    // The clamp affects the scaled delta only; the unscaled one keeps the full 5 s.
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 5.0f);
    runtime.Frame(-1.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
}

TEST_F(RuntimeTest, FixedStepsFollowTheScaledClock) {
    int steps = 0;
    float deltaInStep = 0;
    runtime.Loop().Add(LoopPhase::FixedUpdate, 0, [&] {
        ++steps;
        // Inside a step DeltaTime reports the fixed step; once the frame is over it reports the
        // frame's own delta again.
        deltaInStep = Time::DeltaTime();
        EXPECT_TRUE(Time::InFixedTimeStep());
    });
    for (int i = 0; i < 6; ++i)
        runtime.Frame(1.0f / 60.0f);  // 0.1 s: five steps of 0.02
    EXPECT_EQ(steps, 5);
    EXPECT_FLOAT_EQ(deltaInStep, 0.02f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
    EXPECT_FALSE(Time::InFixedTimeStep());

    // At scale 0 the scaled clock stands still, so ten more frames add no fixed step.
    Time::SetTimeScale(0);
    for (int i = 0; i < 10; ++i)
        runtime.Frame(0.1f);
    EXPECT_EQ(steps, 5);

    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0.05f);
    // Two steps of 0.05 s fit into 0.1 s, taking the count from 5 to 7.
    runtime.Frame(0.1f);
    EXPECT_EQ(steps, 7);
}

TEST(RuntimeClock, MeasuredFrameTimeComesFromTheClock) {
    auto clock = std::make_shared<FakeClock>();
    // Installed before the runtime is constructed, so that its startup time is also read from the
    // fake clock.
    ClockOverride scope(clock);
    Runtime runtime;
    runtime.Frame();
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.0f);  // first frame
    clock->AdvanceSeconds(0.1);
    runtime.Frame();
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.1f, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.1, 1e-9);
}

TEST_F(RuntimeTest, FocusPauseAndQuitReachComponentsThenServices) {
    Probe& a = Make("a");
    Probe& off = Make("off");
    off.SetEnabled(false);
    std::vector<bool> focusEvents;
    Application::FocusChanged().Add([&](bool f) {
        log.Add("service.Focus");
        focusEvents.push_back(f);
    });
    Application::PauseChanged().Add([&](bool) { log.Add("service.Pause"); });
    Application::Quitting().Add([&] { log.Add("service.Quit"); });
    // A throwing component must not keep the service listeners from hearing of the focus change.
    a.on["Focus(False)"] = [](Probe&) { throw std::runtime_error("focus fault"); };
    log.Clear();

    EXPECT_TRUE(Application::IsFocused());
    Application::NotifyFocus(false);
    Application::NotifyFocus(false);  // repeated state: ignored
    EXPECT_FALSE(Application::IsFocused());
    Application::NotifyPause(true);
    Application::NotifyQuit();
    // Quitting is announced once; the second call adds nothing to the log.
    Application::NotifyQuit();
    EXPECT_EQ(log.Take(), "a.Focus(False) service.Focus a.Pause(True) service.Pause a.Quit service.Quit");
    EXPECT_EQ(focusEvents, std::vector<bool>{false});
    EXPECT_TRUE(capture.Contains("Probe.OnApplicationFocus: focus fault"));
    EXPECT_TRUE(Application::IsQuitting());

    // A quit notification and a quit request are separate states: NotifyQuit leaves QuitRequested
    // false, and only Quit sets it.
    EXPECT_FALSE(Application::QuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
}

}  // namespace
}  // namespace engine
