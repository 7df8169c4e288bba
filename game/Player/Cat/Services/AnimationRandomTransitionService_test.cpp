/*
 * Drives the idle loop frame by frame on a real Runtime and Animator and checks when its triggers
 * fire. The fixture seeds the random generator and binds the service to an animator, Run advances
 * time and records firings, and the tests compare these with the sums of waits that the arguments
 * allow. They also cover a second play, a stop, and an animator destroyed during the loop.
 */
#include "game/Player/Cat/Services/AnimationRandomTransitionService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace game::Cat {
namespace {

constexpr float FRAME = 0.02f;

// An animator with two triggers nobody consumes; each frame the fired ones are noted and cleared.
class IdleActionTest : public ::testing::Test {
protected:
    IdleActionTest() {
        // A fixed seed makes the drawn counts the same on each run.
        engine::Random::InitState(5);
        animator = &engine::GameObject::Create("Cat").AddComponent<engine::Animator>();
        // The only state has no transitions, so a fired trigger stays set until Run reads and
        // clears it.
        animator->SetRuntimeAnimatorController(engine::AnimatorController::Parse(R"({"name": "Sleep",
            "parameters": [{"name": "SleepIdle", "type": "Trigger"}, {"name": "Other", "type": "Trigger"}],
            "clips": [{"name": "Sleep", "length": 1, "loop": true, "curves": []}],
            "layers": [{"name": "Base Layer", "states": [{"name": "Sleep", "clip": "Sleep", "transitions": []}]}]})"));
        service.SetCatAnimator(*animator);
    }
    ~IdleActionTest() override { service.LateDispose(); }

    // Runs `seconds` of frames; returns the times (from now) at which `trigger` fired. Both triggers are
    // cleared every frame.
    std::vector<float> Run(float seconds, int trigger) {
        std::vector<float> fired;
        // Rounded, not truncated, so that a quotient falling just under a whole number does not
        // lose a frame.
        const int frames = static_cast<int>(std::lround(seconds / FRAME));
        for (int i = 1; i <= frames; ++i) {
            runtime.Frame(FRAME);
            if (animator->GetBool(trigger)) {
                fired.push_back(static_cast<float>(i) * FRAME);
            }
            // Clearing both keeps a firing from being counted again next frame or leaking into a
            // later Run for the other trigger.
            animator->ResetTrigger(sleepIdle);
            animator->ResetTrigger(other);
        }
        return fired;
    }

    // Declared before the service so that it is built first and destroyed last.
    engine::Runtime runtime;
    engine::Animator* animator = nullptr;
    AnimationRandomTransitionService service;
    const int sleepIdle = engine::Animator::StringToHash("SleepIdle");
    const int other = engine::Animator::StringToHash("Other");
};

// Rounds a measured time to the nearest half second (waits end on the first frame past them).
float Half(float seconds) {
    // For example 2.02 s becomes round(4.04) / 2 = 2.0, which makes the results exact keys for the
    // sets of expected times.
    return std::round(seconds * 2.0f) / 2.0f;
}

TEST_F(IdleActionTest, TheTriggerFiresAfterARandomNumberOfBaseLoopsAndTheAction) {
    struct Case {
        const char* name;
        AnimationRandomArgs args;
        std::set<float> firstTimes;
        std::set<float> intervals;
    };
    // The range {1, 3} draws 1 or 2. Base first: 2n gives 2 or 4 s, then action 2 + 2n gives 4 or
    // 6 s. Action first: 1 + 2n + 0.5 gives 3.5 or 5.5 s.
    AnimationRandomArgs actionFirst({1, 3}, 0, 2.0f);
    actionFirst.isActionFirst = true;
    actionFirst.delayBeforeAction = 0.5f;
    actionFirst.actionAnimationLength = 1.0f;
    const std::vector<Case> cases = {
        {"base loops first: after 2 or 4 s, then every 4 or 6 s",
         AnimationRandomArgs({1, 3}, 0, 2.0f),
         {2.0f, 4.0f},
         {4.0f, 6.0f}},
        {"action first: after the delay, then every action + 2 n + delay", actionFirst, {0.5f}, {3.5f, 5.5f}},
    };
    // Copied, because the cases are const and the trigger hash is filled in here.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.args.triggerHash = sleepIdle;
        service.PlayIdleAction(c.args);
        const std::vector<float> fired = Run(120.0f, sleepIdle);
        service.StopIdleAction();
        // Even at 6 s per interval, 120 s holds about twenty firings, so 15 leaves room for waits
        // that end a frame late.
        ASSERT_GE(fired.size(), 15u);
        EXPECT_EQ(c.firstTimes.count(Half(fired[0])), 1u) << fired[0];
        std::set<float> seen;
        for (std::size_t i = 1; i < fired.size(); ++i) {
            const float interval = Half(fired[i] - fired[i - 1]);
            EXPECT_EQ(c.intervals.count(interval), 1u) << "interval " << fired[i] - fired[i - 1];
            seen.insert(interval);
        }
        EXPECT_EQ(seen, c.intervals) << "both counts of the range are drawn";
    }
}

TEST_F(IdleActionTest, ASecondPlayWhileALoopRunsIsIgnoredUntilTheLoopIsStopped) {
    service.PlayIdleAction(AnimationRandomArgs({1, 2}, sleepIdle, 1.0f));
    service.PlayIdleAction(AnimationRandomArgs({1, 2}, other, 0.2f));
    // The range {1, 2} can only draw 1, so had the second loop started, it would have fired at
    // about 0.2 s and every 0.4 s after that.
    EXPECT_EQ(Run(4.1f, other).size(), 0u);
    EXPECT_TRUE(service.IsPlaying());

    service.StopIdleAction();
    EXPECT_FALSE(service.IsPlaying());
    EXPECT_TRUE(Run(5.0f, sleepIdle).empty()) << "a stopped loop fires no more";

    service.PlayIdleAction(AnimationRandomArgs({1, 2}, other, 0.5f));
    // Firings fall near 0.5 and 1.5 s; the next, near 2.5 s, is past the end of the run.
    EXPECT_EQ(Run(2.05f, other).size(), 2u) << "after 0.5 s, then every 1 s";
}

TEST_F(IdleActionTest, ALoopOutlivesItsAnimatorWithoutFault) {
    service.PlayIdleAction(AnimationRandomArgs({1, 2}, sleepIdle, 0.5f));
    engine::Object::Destroy(animator->GetGameObject());
    // These 2 s cover the firings due near 0.5 and 1.5 s, both of which find no animator.
    for (int i = 0; i < 100; ++i) {
        runtime.Frame(FRAME);
    }
    EXPECT_TRUE(service.IsPlaying());
}

}  // namespace
}  // namespace game::Cat
