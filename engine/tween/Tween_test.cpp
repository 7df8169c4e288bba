/*
 * Checks tweens by stepping a manager by hand, so that the value after each update can be worked
 * out beforehand. The fixture installs its own TweenManager through a Scope, which new tweens then
 * join; Run calls Update with a fixed time and collects the values, and events records the order
 * of callbacks and resumed routines. Two parameterised suites cover loops and kills. The shutdown
 * tests do without the fixture, because they close or destroy a manager, or need that of a
 * Runtime.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/LogCapture.h"
#include "engine/core/OperationCanceled.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class TweenTest : public ::testing::Test {
protected:
    Tween FloatTween(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Runs updates of `dt` and records the value after each.
    std::vector<float> Run(int updates, float dt = 0.25f, float unscaled = -1) {
        std::vector<float> seen;
        for (int i = 0; i < updates; ++i) {
            manager.Update(dt, unscaled < 0 ? dt : unscaled);
            seen.push_back(value);
        }
        return seen;
    }

    TweenManager manager;
    // Declared after manager, which it points to, so it is also undone first. Without it, and with
    // no Runtime, making a tween would throw in TweenManager::Current.
    TweenManager::Scope scope{manager};
    float value = 0;
    std::vector<std::string> events;
};

// Returns void because ASSERT_EQ leaves the function on failure; stopping there keeps the loop
// from reading past the shorter vector.
void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "update " << i;
}

TEST_F(TweenTest, ValueMovesOncePerUpdateAndCompletesOnTime) {
    Tween t =
        FloatTween(1, 1).SetEase(Ease::Linear).OnComplete([&] { events.push_back("complete"); }).OnKill([&] {
            events.push_back("kill");
        });
    EXPECT_EQ(value, 0) << "nothing happens before the first update";
    ExpectValues(Run(3), {0.25f, 0.5f, 0.75f});
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(events.empty());
    ExpectValues(Run(2), {1, 1});
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndConfigurable) {
    EXPECT_EQ(Tweens::DefaultEase(), Ease::OutQuad);
    Tween first = FloatTween(1, 1);
    // OutQuad is 1 - (1 - u)^2: a quarter of the way gives 1 - 0.5625 = 0.4375, halfway gives
    // 0.75.
    ExpectValues(Run(2, 0.25f), {0.4375f, 0.75f});
    first.Kill();
    Tweens::SetDefaultEase(Ease::Linear);
    value = 0;
    FloatTween(1, 1);
    // The tween made above keeps the linear ease it was created with: halfway it shows 0.5, where
    // OutQuad would give 0.75. Resetting the default also keeps it from leaking into other tests.
    Tweens::SetDefaultEase(Ease::OutQuad);
    ExpectValues(Run(1, 0.5f), {0.5f});
}

TEST_F(TweenTest, ZeroDurationCompletesAtTheNextUpdateNotBefore) {
    bool completed = false;
    FloatTween(5, 0).OnComplete([&] { completed = true; });
    EXPECT_FALSE(completed);
    EXPECT_EQ(value, 0);
    // No time needs to pass: a loop duration of 0 puts GoTo at the end straight away, and Advance
    // then ends the tween.
    manager.Update(0, 0);
    EXPECT_TRUE(completed);
    EXPECT_EQ(value, 5);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayEnds) {
    FloatTween(10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(1);
    value = 6;  // changed during the delay
    // The first of these updates brings the time to 0.5 s, where the tween starts and reads 6;
    // each later quarter second adds (10 - 6) / 4 = 1.
    ExpectValues(Run(3), {6, 7, 8});
}

TEST_F(TweenTest, IgnoringTheTimeScaleUsesUnscaledTime) {
    float scaled = 0;
    FloatTween(1, 1).SetEase(Ease::Linear).SetUpdate(true);
    Tweens::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
    ExpectValues(Run(2, 0.0f, 0.25f), {0.25f, 0.5f});  // paused game time
    EXPECT_EQ(scaled, 0);
}

TEST_F(TweenTest, SpeedBasedDurationFollowsTheDistance) {
    value = 2;
    Tween t = FloatTween(6, 2).SetEase(Ease::Linear).SetSpeedBased();  // 2 units per second over 4 units
    ExpectValues(Run(4, 0.5f), {3, 4, 5, 6});
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStart) {
    value = 3;
    FloatTween(2, 1).SetEase(Ease::Linear).SetRelative();
    ExpectValues(Run(2, 0.5f), {4, 5});
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    std::vector<float> expected;  // updates of 0.25 s on a 0 -> 1 tween of 0.5 s
};

class TweenLoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, PlaysItsLoops) {
    const LoopCase& c = GetParam();
    Tween t = FloatTween(1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    ExpectValues(Run(static_cast<int>(c.expected.size())), c.expected);
    EXPECT_EQ(t.IsActive(), c.loops < 0);
}

// On the border between two loops the next loop is shown at its start: at 0.5 s Restart is back at
// 0, while Yoyo, mirrored, is at 1. At the very end the last loop is shown at its end instead.
// Incremental adds the loop number, so at 0.75 s it shows 1 + 0.5.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoopTest,
    ::testing::Values(LoopCase{"Restart", 2, LoopType::Restart, {0.5f, 0, 0.5f, 1}},
                      LoopCase{"YoyoThreeEndsFar", 3, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1}},
                      LoopCase{"YoyoTwoEndsAtStart", 2, LoopType::Yoyo, {0.5f, 1, 0.5f, 0}},
                      LoopCase{"Incremental", 2, LoopType::Incremental, {0.5f, 1, 1.5f, 2}},
                      LoopCase{"InfiniteYoyo", -1, LoopType::Yoyo, {0.5f, 1, 0.5f, 0, 0.5f, 1, 0.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct KillCase {
    const char* name;
    bool complete;
    int loops;
    float expectedValue;
    std::vector<std::string> expectedEvents;
};

class TweenKillTest : public TweenTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(TweenKillTest, KillEndsTheTweenAndItsAwaiters) {
    const KillCase& c = GetParam();
    Tween t = FloatTween(1, 1).SetEase(Ease::Linear).SetLoops(c.loops).OnComplete([&] {
        events.push_back("complete");
    });
    t.OnKill([&] { events.push_back("kill"); });
    // The routine reaches its captures through the lambda object, so the lambda has to outlive it;
    // a named local does, a temporary called in place would not.
    auto waiter = [&]() -> Task<void> {
        co_await t;
        events.push_back("await ended");
    };
    Task<void> task = waiter();
    Run(1);
    t.Kill(c.complete);
    // One update of 0.25 s came before the kill, hence 0.25 without completion. With three loops,
    // completing goes to the end of the third, which under Restart is 1 again, and fires
    // OnComplete once.
    EXPECT_NEAR(value, c.expectedValue, 1e-5f);
    EXPECT_EQ(events, c.expectedEvents);
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << "a killed tween ends the await normally";
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // a second kill does nothing
    EXPECT_EQ(events.size(), c.expectedEvents.size());
}

INSTANTIATE_TEST_SUITE_P(
    Kills, TweenKillTest,
    ::testing::Values(KillCase{"Plain", false, 1, 0.25f, {"kill", "await ended"}},
                      KillCase{"WithCompletion", true, 1, 1.0f, {"complete", "kill", "await ended"}},
                      KillCase{"WithCompletionOfLoops", true, 3, 1.0f, {"complete", "kill", "await ended"}},
                      // An infinite loop has no end to jump to: it stays where it is.
                      KillCase{"WithCompletionOfInfiniteLoop", true, -1, 0.25f, {"kill", "await ended"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, KillWithCompletionBeforeTheStartJumpsToTheEnd) {
    value = 4;
    Tween t = FloatTween(9, 1).SetDelay(2);
    // No update has run, so the delay is still ahead; GoTo(INF) passes it, calls Startup and
    // renders the end within this call.
    t.Complete();
    EXPECT_EQ(value, 9);
}

TEST_F(TweenTest, TokenAwaitKillsTheTweenInsideCancel) {
    CancellationTokenSource cts;
    Tween t = FloatTween(1, 1).OnKill([&] { events.push_back("kill"); });
    auto waiter = [&]() -> Task<void> {
        try {
            co_await t.WithCancellation(cts.Token());
            events.push_back("ended");
        } catch (const OperationCanceled&) {
            events.push_back("cancelled");
        }
    };
    Task<void> task = waiter();
    Run(1);
    events.push_back("cancel");
    cts.Cancel();
    events.push_back("after cancel");
    // What stands between the two markers happens inside Cancel(): the token's callback kills the
    // tween, OnKill runs, and then the awaiter resumes and throws.
    EXPECT_EQ(events, (std::vector<std::string>{"cancel", "kill", "cancelled", "after cancel"}));
    EXPECT_FALSE(t.IsActive());

    CancellationTokenSource quiet;
    Tween u = FloatTween(1, 1);
    auto quietWaiter = [&]() -> Task<WaitStatus> {
        co_return co_await u.WithCancellation(quiet.Token()).NoThrow();
    };
    Task<WaitStatus> status = quietWaiter();
    quiet.Cancel();
    EXPECT_EQ(status.Result(), WaitStatus::Canceled);

    // Still active, as no update has run, although its duration is 0. await_ready therefore meets
    // the cancelled token, kills the tween and lets the routine go on without suspending.
    Tween done = FloatTween(1, 0);
    auto doneWaiter = [&]() -> Task<WaitStatus> {
        co_return co_await done.WithCancellation(quiet.Token()).NoThrow();  // cancelled token: kills at once
    };
    Task<WaitStatus> finished = doneWaiter();
    EXPECT_EQ(finished.Result(), WaitStatus::Canceled);
    EXPECT_FALSE(done.IsActive());
}

// A routine left awaiting a tween when its manager goes resumes cancelled, so that its frame is freed.
TEST(TweenShutdownTest, KillAllEndsEveryTweenAndItsAwaitersCancelled) {
    const std::size_t routinesBefore = LiveTaskRoutines();
    std::vector<std::string> events;
    float a = 0, b = 0;
    {
        TweenManager manager;
        TweenManager::Scope scope{manager};
        // Captures nothing and takes its state as parameters, which a coroutine copies into its
        // frame; a routine let go with Forget() thus does not depend on the lambda object.
        auto waiter = [](Tween tween, std::vector<std::string>* seen, std::string name) -> Task<void> {
            try {
                co_await tween;
                seen->push_back(name + " ended");
            } catch (const OperationCanceled&) {
                seen->push_back(name + " cancelled");
            }
        };
        Tween plain = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f).OnKill([&] {
            events.push_back("kill callback");
        });
        Tween inner = Tweens::To([&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
        // Append makes inner a child, which KillAll skips in its list; it ends by way of the
        // sequence, as the expected "inner cancelled" shows.
        Sequence sequence = Tweens::Sequence().Append(inner);
        waiter(plain, &events, "plain").Forget();
        waiter(inner, &events, "inner").Forget();
        auto quiet = [](Sequence s) -> Task<WaitStatus> {
            co_return co_await s.WithCancellation(CancellationToken{}).NoThrow();
        };
        Task<WaitStatus> status = quiet(sequence);
        manager.Update(0.25f, 0.25f);

        manager.KillAll();
        // The absence of "kill callback" shows that abandoning a tween skips OnKill.
        EXPECT_EQ(events, (std::vector<std::string>{"plain cancelled", "inner cancelled"}));
        EXPECT_EQ(status.Result(), WaitStatus::Canceled);
        EXPECT_FALSE(plain.IsActive());
        EXPECT_EQ(manager.ActiveCount(), 0u);

        Tween late = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 2.0f, 1.0f);
        EXPECT_FALSE(late.IsActive()) << "a tween made after the shutdown ends at once";
        waiter(late, &events, "late").Forget();
        EXPECT_EQ(events.back(), "late cancelled");
        // A sequence built after the shutdown (a camera moved back while the game ends) takes its tweens
        // without complaint and ends at once, as they do.
        Sequence lateSequence;
        EXPECT_NO_THROW(lateSequence =
                            Tweens::Sequence()
                                .Append(Tweens::To([&] { return a; }, [&](float v) { a = v; }, 3.0f, 1.0f))
                                .Join(Tweens::To([&] { return b; }, [&](float v) { b = v; }, 3.0f, 1.0f)));
        EXPECT_FALSE(lateSequence.IsActive());
        EXPECT_EQ(quiet(lateSequence).Result(), WaitStatus::Canceled);
    }
    EXPECT_EQ(LiveTaskRoutines(), routinesBefore);

    TweenManager* destroyed = new TweenManager();
    {
        TweenManager::Scope scope{*destroyed};
        Tween t = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
        auto waiter = [](Tween tween) -> Task<WaitStatus> {
            co_return co_await tween.WithCancellation(CancellationToken{}).NoThrow();
        };
        Task<WaitStatus> status = waiter(t);
        // Deleted while scope still points to it; the scope's destructor merely restores the
        // previous pointer and does not touch the manager.
        delete destroyed;
        EXPECT_EQ(status.Result(), WaitStatus::Canceled) << "the manager's destruction abandons its tweens";
    }
}

TEST(TweenShutdownTest, TheRuntimesTweensEndWhenItShutsDown) {
    Runtime runtime;
    float a = 0;
    // Without a Scope the tween goes to the Runtime's manager, made on first use. Its 10 s leave
    // it running after one short frame, so that Shutdown is what ends it.
    Tween t = Tweens::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 10.0f);
    auto waiter = [](Tween tween) -> Task<WaitStatus> {
        co_return co_await tween.WithCancellation(CancellationToken{}).NoThrow();
    };
    Task<WaitStatus> status = waiter(t);
    runtime.Frame(0.02f);
    runtime.Shutdown();
    EXPECT_EQ(status.Result(), WaitStatus::Canceled);
}

TEST_F(TweenTest, FaultyCallbacksAreLoggedAndFaultySettersEndTheirTween) {
    LogCapture log;
    Tween noisy = FloatTween(1, 1).OnUpdate([] { throw std::runtime_error("update fault"); });
    float other = 0;
    Tween broken =
        Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter fault"); }, 1.0f, 1.0f);
    // Listed after the broken tween, so its progress shows that the update carries on past a
    // setter's exception.
    Tween healthy = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    Run(2);
    // OnUpdate's exception is caught in Invoke and the tween stays alive; the setter's passes out
    // of Render to Advance, which ends the tween.
    EXPECT_TRUE(noisy.IsActive());
    EXPECT_FALSE(broken.IsActive());
    EXPECT_GT(other, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "update fault"));
    EXPECT_TRUE(log.Contains(LogLevel::Exception, "setter fault"));
}

TEST_F(TweenTest, TweensMadeDuringAnUpdateStartAtTheNextOne) {
    float second = 0;
    FloatTween(1, 0).OnComplete(
        [&] { Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 0.0f); });
    manager.Update(0.1f, 0.1f);
    // The second tween joined the list during the update, past the count taken at its start. Its
    // duration of 0 would have made it finish had it been visited.
    EXPECT_EQ(second, 0);
    manager.Update(0.1f, 0.1f);
    EXPECT_EQ(second, 1);
}

TEST_F(TweenTest, ValueTypesInterpolate) {
    int count = 0;
    Color color = Color(0, 0, 0, 1);
    Vector2 v2;
    Tweens::To([&] { return count; }, [&](int v) { count = v; }, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return color; }, [&](const Color& c) { color = c; }, Color(1, 0.5f, 0, 0), 1.0f)
        .SetEase(Ease::Linear);
    Tweens::ToAlpha([&] { return color; }, [&](const Color& c) { color = c; }, 1.0f, 1.0f);  // joins in
    Tweens::To([&] { return v2; }, [&](const Vector2& v) { v2 = v; }, Vector2(2, 4), 1.0f)
        .SetEase(Ease::Linear);
    // After 0.26 s the int stands at 2.6, which rounding takes to 3 and truncation would take to
    // 2; green is 0.5 * 0.26 = 0.13 and y is 4 * 0.26 = 1.04.
    Run(1, 0.26f);
    EXPECT_EQ(count, 3);  // rounded
    EXPECT_NEAR(color.r, 0.26f, 1e-5f);
    EXPECT_NEAR(color.g, 0.13f, 1e-5f);
    EXPECT_NEAR(v2.y, 1.04f, 1e-5f);
}

TEST_F(TweenTest, EmptyHandleRefusesSettingsButToleratesKill) {
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill(true);
    EXPECT_THROW(empty.SetEase(Ease::Linear), std::logic_error);
}

}  // namespace
}  // namespace engine
