/*
 * Plays sequences through a manager of the test's own, in fixed time steps, and checks values,
 * callbacks and endings. Run advances the manager and writes x, y, z and the callback count as one
 * text row per update, so a test can compare a whole playback at once. The tests on killing and
 * misuse look at single values and exceptions instead.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

class SequenceTest : public ::testing::Test {
protected:
    // Both lambdas hold a reference to target, so the variable must outlive the tween.
    Tween Linear(float& target, float end, float duration) {
        return Tweens::To([&target] { return target; }, [&target](float v) { target = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
    // One row per update: "x y z callbacks".
    std::vector<std::string> Run(int updates, float dt) {
        std::vector<std::string> rows;
        for (int i = 0; i < updates; ++i) {
            // Both clocks get the same step. The two decimals printed below hide the float drift
            // of summing such steps.
            manager.Update(dt, dt);
            char row[64];
            std::snprintf(row, sizeof row, "%.2f %.2f %.2f %d", x, y, z, callbacks);
            rows.emplace_back(row);
        }
        return rows;
    }

    // scope refers to manager, so manager has to be declared first; it is then destroyed after
    // scope.
    TweenManager manager;
    TweenManager::Scope scope{manager};
    float x = 0, y = 0, z = 0;
    int callbacks = 0;
};

// A at 0 (0.2 s) joined by B (0.4 s), a callback at 0.4, C appended (0.2 s); played there and back.
TEST_F(SequenceTest, JoinCallbackAndYoyoAtExactFrameTimes) {
    bool completed = false;
    // The timeline lasts 0.6 s, so 12 updates of 0.1 s cover one leg out and one back.
    Sequence s = Tweens::Sequence()
                     .Append(Linear(x, 1, 0.2f))
                     .Join(Linear(y, 10, 0.4f))
                     .AppendCallback([&] { ++callbacks; })
                     .Append(Linear(z, 1, 0.2f))
                     .SetLoops(2, LoopType::Yoyo)
                     .OnComplete([&] { completed = true; });
    EXPECT_EQ(Run(12, 0.1f), (std::vector<std::string>{
                                 "0.50 2.50 0.00 0",   // 0.1
                                 "1.00 5.00 0.00 0",   // 0.2: A done
                                 "1.00 7.50 0.00 0",   // 0.3
                                 "1.00 10.00 0.00 1",  // 0.4: B done, the callback
                                 "1.00 10.00 0.50 1",  // 0.5: C
                                 "1.00 10.00 1.00 1",  // 0.6: the far end
                                 "1.00 10.00 0.50 1",  // 0.7: backwards
                                 "1.00 10.00 0.00 2",  // 0.8: the callback again, crossed backwards
                                 "1.00 7.50 0.00 2",   // 0.9
                                 "1.00 5.00 0.00 2",   // 1.0
                                 "0.50 2.50 0.00 2",   // 1.1
                                 "0.00 0.00 0.00 2",   // 1.2: back at the start
                             }));
    EXPECT_TRUE(completed);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsPutTheTweensBackAndReplayCallbacks) {
    std::vector<std::string> calls;
    // A start value other than 0 shows that the rewind returns to where the tween began, not to
    // zero.
    x = 5;
    Tweens::Sequence()
        .AppendCallback([&] { calls.push_back("start"); })
        .Append(Linear(x, 7, 0.2f))
        .AppendInterval(0.1f)
        .AppendCallback([&] { calls.push_back("end"); })
        .SetLoops(2);
    // At 0.3 s the first loop ends and the second starts: x is back at its start value.
    EXPECT_EQ(Run(6, 0.1f),
              (std::vector<std::string>{"6.00 0.00 0.00 0", "7.00 0.00 0.00 0", "5.00 0.00 0.00 0",
                                        "6.00 0.00 0.00 0", "7.00 0.00 0.00 0", "7.00 0.00 0.00 0"}));
    // The update at 0.3 s fires "end", rewinds x and fires "start" again. No rewind follows the
    // last loop, so x stays at 7 in the final row.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST_F(SequenceTest, LaterTweensStartFromWhereEarlierOnesLeft) {
    // The second tween reads x only at 0.2 s, where the first has just left 4, hence 6.00 at 0.3
    // s. A start value of 0, read when the tween was made, would give 4.00 there.
    Tweens::Sequence().Append(Linear(x, 4, 0.2f)).Append(Linear(x, 8, 0.2f)).Insert(0.1f, Linear(y, 1, 0.1f));
    EXPECT_EQ(Run(4, 0.1f), (std::vector<std::string>{"2.00 0.00 0.00 0", "4.00 1.00 0.00 0",
                                                      "6.00 1.00 0.00 0", "8.00 1.00 0.00 0"}));
}

TEST_F(SequenceTest, KillWithCompletionRunsTheRestOfTheTimelineAtOnce) {
    std::vector<std::string> calls;
    Sequence s = Tweens::Sequence()
                     .Append(Linear(x, 1, 0.5f).OnComplete([&] { calls.push_back("x done"); }))
                     .AppendCallback([&] { calls.push_back("callback"); })
                     .Append(Linear(y, 2, 0.5f))
                     .OnComplete([&] { calls.push_back("sequence done"); })
                     .OnKill([&] { calls.push_back("sequence killed"); });
    Run(1, 0.1f);
    // No update follows: the kill itself carries both tweens to their ends and fires what lies
    // between in timeline order, with the sequence's own callbacks last.
    s.Kill(true);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"x done", "callback", "sequence done", "sequence killed"}));

    float w = 0;
    Sequence plain = Tweens::Sequence().Append(Linear(w, 1, 1.0f));
    Run(1, 0.5f);
    plain.Kill();
    Run(1, 0.5f);
    EXPECT_NEAR(w, 0.5f, 1e-5f) << "a plain kill leaves the values where they are";
}

TEST_F(SequenceTest, KillingATargetReachesTweensInsideSequences) {
    int marker = 0;
    Tween inner = Linear(x, 1, 1.0f).SetTarget(&marker);
    Sequence s = Tweens::Sequence().Append(inner).Join(Linear(y, 1, 1.0f));
    Run(1, 0.5f);
    // The marker belongs to the inner tween alone, so the search has to go through the sequence,
    // and the count is 1.
    EXPECT_EQ(Tweens::Kill(&marker, true), 1);
    EXPECT_EQ(x, 1);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_TRUE(s.IsActive()) << "the rest of the sequence plays on";
    // The second half finishes y, while x must stay at the end value the kill gave it.
    Run(1, 0.5f);
    EXPECT_EQ(y, 1);
    EXPECT_EQ(x, 1);
}

// Each append is refused for a different reason: the tween has a parent, is speed-based, comes
// after the sequence started, or has itself started. The updates in between are what start s and
// the lone tween.
TEST_F(SequenceTest, MisuseIsRefused) {
    Sequence s = Tweens::Sequence().Append(Linear(x, 1, 1.0f));
    Tween t = Linear(y, 1, 1.0f);
    s.Append(t);
    EXPECT_THROW(Tweens::Sequence().Append(t), std::logic_error) << "already in a sequence";
    EXPECT_THROW(s.Append(Linear(z, 1, 1).SetSpeedBased()), std::logic_error);
    Run(1, 0.1f);
    EXPECT_THROW(s.Append(Linear(z, 1, 1)), std::logic_error) << "started";
    Tween started = Linear(z, 1, 1);
    Run(1, 0.1f);
    EXPECT_THROW(Tweens::Sequence().Append(started), std::logic_error);
}

TEST_F(SequenceTest, DelayedCallRunsOnce) {
    int calls = 0;
    Tweens::DelayedCall(
        0.3f, [&] { ++calls; }, false);
    Run(2, 0.1f);
    EXPECT_EQ(calls, 0);
    // These steps run on to 0.5 s, well past the delay, so a second call would show up in the
    // count.
    Run(3, 0.1f);
    EXPECT_EQ(calls, 1);
    Tweens::DelayedCall(
        0.1f, [&] { ++calls; }, true);
    // Only the second clock moves here, and a call made with true must follow it.
    manager.Update(0.0f, 0.1f);
    EXPECT_EQ(calls, 2);
}

TEST_F(SequenceTest, AwaitingASequenceEndsWithIt) {
    Sequence s = Tweens::Sequence().Append(Linear(x, 1, 0.2f));
    bool ended = false;
    // A lambda coroutine reads its captures through the closure object, so waiter must stay alive
    // until the coroutine has finished.
    auto waiter = [&]() -> Task<void> {
        co_await s;
        ended = true;
    };
    Task<void> task = waiter();
    Run(1, 0.1f);
    EXPECT_FALSE(ended);
    // This update brings the sequence to its 0.2 s end, and the waiting coroutine must have
    // resumed by the time Run returns.
    Run(1, 0.1f);
    EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace engine
