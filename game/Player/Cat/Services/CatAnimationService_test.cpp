/*
 * Checks the cat's animations by reading the results back from a real animator in a simulated
 * scene. The first fixture sends requests through the service: a granted request sets a trigger,
 * and the next frame lets the animator consume it and change state. Tests therefore look at
 * triggers before they step the scene and at states after it. The second fixture bypasses the
 * service, writes animator parameters directly and measures the bone poses that follow.
 */
#include "game/Player/Cat/Services/CatAnimationService.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Transform.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatMovementRequest.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::Cat {
namespace {

class CatAnimationServiceTest : public ::testing::Test {
protected:
    CatAnimationServiceTest() {
        // The scene runs two frames first, so that the cat exists when its animator is looked up.
        scene.Frames(2);
        animator = scene.cat->GetComponentInChildren<engine::Animator>();
    }
    CatAnimationService& service() { return scene.animations(); }
    // Whether the value's trigger is set (before the animator uses it).
    bool Triggered(CatAnimation a) const { return animator->GetBool(CatAnimationService::TriggerName(a)); }
    // Finds the current state by trying the trigger name of each value, which works because states
    // carry the names of their triggers. The result is that shared name and not the enum name, so
    // PLEASURE reads as "Scratch"; "?" means that no value matches.
    std::string AnimatorState() const {
        const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        for (const auto& [value, name] : engine::EnumNamesOf<CatAnimation>()) {
            if (info.IsName(CatAnimationService::TriggerName(value))) {
                return CatAnimationService::TriggerName(value);
            }
        }
        return "?";
    }

    Testing::CatTestScene scene;
    // Points into the scene's cat and is not owned here, so it is usable only as long as the scene
    // holds that cat.
    engine::Animator* animator = nullptr;
};

TEST_F(CatAnimationServiceTest, EveryValueHasATriggerAndAStateOfTheCatsAnimator) {
    const auto controller = engine::AnimatorController::Load("CatAnimator");
    std::set<std::string> triggers;
    for (const auto& parameter : controller->Parameters()) {
        if (parameter.type == engine::AnimatorControllerParameterType::Trigger) {
            triggers.insert(parameter.name);
        }
    }
    // Pins the size of the enum: adding or removing a value fails here until the number is changed
    // too.
    ASSERT_EQ(engine::EnumNamesOf<CatAnimation>().size(), 73u);
    for (const auto& [value, name] : engine::EnumNamesOf<CatAnimation>()) {
        const char* trigger = CatAnimationService::TriggerName(value);
        EXPECT_TRUE(triggers.count(trigger)) << name;
        EXPECT_TRUE(animator->HasState(0, engine::Animator::StringToHash(trigger))) << name;
        // Values with a duration of 0 skip the length check. For the others the fixed duration
        // must equal the clip's length, so a clip that is re-timed needs its duration changed as
        // well.
        if (const float fixed = CatAnimationService::Duration(value); fixed > 0) {
            EXPECT_FLOAT_EQ(controller->Clip(trigger)->Length(), fixed) << name;
        }
    }
}

TEST_F(CatAnimationServiceTest, AnAnimationWithoutDurationIsTriggeredOnceUntilAnotherPlays) {
    service().SetCatAnimation(CatAnimation::PLEASURE).Forget();
    ASSERT_TRUE(Triggered(CatAnimation::PLEASURE));
    scene.Frame();
    EXPECT_EQ(AnimatorState(), "Scratch");
    // PLEASURE has no duration that would release it, so it is still the current value and the
    // repeated request sets no trigger.
    service().SetCatAnimation(CatAnimation::PLEASURE).Forget();
    EXPECT_FALSE(Triggered(CatAnimation::PLEASURE));
}

TEST_F(CatAnimationServiceTest, ATimedAnimationCanPlayAgainOnceItsDurationHasPassedEvenAfterAnotherOne) {
    engine::Task<> feedback = service().SetCatAnimation(CatAnimation::NEGATIVE_FEEDBACK);
    scene.Frame();
    service().SetCatAnimation(CatAnimation::SHOCK).Forget();
    // The two waits bracket the end of NEGATIVE_FEEDBACK. Its task is still pending 1.5 s after
    // SHOCK was requested and complete 0.1 s later, when the current value is back to IDLE
    // although SHOCK was the later request. SHOCK can then set its trigger again.
    scene.Seconds(1.5f);
    EXPECT_FALSE(feedback.IsCompleted());
    EXPECT_EQ(service().CurrentCatAnimation(), CatAnimation::SHOCK);
    scene.Seconds(0.1f);
    EXPECT_TRUE(feedback.IsCompleted());
    EXPECT_EQ(service().CurrentCatAnimation(), CatAnimation::IDLE);
    service().SetCatAnimation(CatAnimation::SHOCK).Forget();
    EXPECT_TRUE(Triggered(CatAnimation::SHOCK));
}

TEST_F(CatAnimationServiceTest, TheTelevisionIdlesReleaseTheirMarkerAfterTheirDurations) {
    for (const auto& [value, seconds] :
         {std::pair{CatAnimation::CAT_TV_IDLE_1, 2.0f}, std::pair{CatAnimation::CAT_TV_IDLE_2, 3.0f},
          std::pair{CatAnimation::CAT_TV_IDLE_3, 2.267f}}) {
        engine::Task<> task = service().SetCatAnimation(value);
        // Looks just before and just after the expected end. For 2.0 s the task must be pending at
        // about 1.95 s and complete at about 2.03 s, which leaves room for the length of a frame.
        scene.Seconds(seconds - 0.05f);
        EXPECT_FALSE(task.IsCompleted()) << ToString(value);
        scene.Seconds(0.08f);
        EXPECT_TRUE(task.IsCompleted()) << ToString(value);
    }
}

TEST_F(CatAnimationServiceTest, AWalkingCatOnlyPlaysMovementAnimations) {
    scene.cat->StateChangeRequest(CatMovementRequest{});
    // Refused because isMovementAnimation defaults to false; the STOP request below passes the
    // flag and gets through in the same walking state.
    service().SetCatAnimation(CatAnimation::SHOCK).Forget();
    EXPECT_FALSE(Triggered(CatAnimation::SHOCK));
    service().SetCatAnimation(CatAnimation::STOP, true).Forget();
    EXPECT_TRUE(Triggered(CatAnimation::STOP));
}

TEST_F(CatAnimationServiceTest, WhileBlockedNothingPlaysAndTheCurrentValueStays) {
    service().SetCatAnimation(CatAnimation::DANCE).Forget();
    service().SetBlockState(true);
    service().SetCatAnimation(CatAnimation::SHOCK).Forget();
    EXPECT_EQ(service().CurrentCatAnimation(), CatAnimation::DANCE);
    EXPECT_FALSE(Triggered(CatAnimation::SHOCK));
    service().SetBlockState(false);
    // The refused SHOCK was not remembered as the current value, otherwise this request would
    // count as a repeat and set no trigger.
    service().SetCatAnimation(CatAnimation::SHOCK).Forget();
    EXPECT_TRUE(Triggered(CatAnimation::SHOCK));
}

TEST_F(CatAnimationServiceTest, TwoExplosionReactionsInARowAreNeverTheSame) {
    CatAnimation previous = CatAnimation::IDLE;
    for (int i = 0; i < 20; ++i) {
        service().PlayRandomExplosionAnimation();
        // Read directly after the call, before passing time can release the value to IDLE. As
        // previous starts as IDLE, the first comparison also proves that a reaction was played at
        // all.
        const CatAnimation now = service().CurrentCatAnimation();
        EXPECT_NE(now, previous) << i;
        if (i == 0) {
            EXPECT_NE(now, CatAnimation::ExplosionJump) << "the remembered index starts at 0";
        }
        previous = now;
        scene.Seconds(2.4f);
    }
}

TEST_F(CatAnimationServiceTest, TheClipsMoveTheBonesAndTheRagdollFollowsThem) {
    engine::Transform& head = *scene.cat->GetTransform().Find("Animated/Body/Head");
    engine::Transform& headBody = *scene.cat->GetTransform().Find("Ragdoll/Head");
    const engine::Vector3 rest = head.LocalEulerAngles();
    service().SetCatAnimation(CatAnimation::HIT_HEAD_1).Forget();
    scene.Seconds(0.15f);
    // The head is compared with its rest pose in local space, so a movement of the whole cat
    // cannot pass for the clip's effect.
    EXPECT_GT(engine::Quaternion::Angle(head.LocalRotation(), engine::Quaternion::Euler(rest)), 10.0f);
    // Gives the ragdoll two frames to catch up. The bodies sit in separate hierarchies, so their
    // world rotations are compared.
    scene.Frames(2);
    EXPECT_LT(engine::Quaternion::Angle(headBody.Rotation(), head.Rotation()), 5.0f)
        << "the kinematic puppet";
}

}  // namespace
}  // namespace game::Cat

namespace game::Cat {
namespace {

// The animator's own parameters as the walk, the pull and the drag set them, and the pose they give.
class CatAnimatorPoseTest : public ::testing::Test {
protected:
    CatAnimatorPoseTest() {
        scene.Frames(2);
        animator = scene.cat->GetComponentInChildren<engine::Animator>();
        body = scene.cat->GetTransform().Find("Animated/Body");
        head = scene.cat->GetTransform().Find("Animated/Body/Head");
    }
    // Maps angles above 180 to their negative equivalent, so 340 becomes -20 and can be compared
    // with a signed lean, while 20 stays 20.
    static float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

    Testing::CatTestScene scene;
    engine::Animator* animator = nullptr;
    engine::Transform* body = nullptr;
    engine::Transform* head = nullptr;
};

TEST_F(CatAnimatorPoseTest, TheDragLeansWithStretchHorizontalAndThePullStretchesWithStretchVertical) {
    animator->SetTrigger("Cat_Drag");
    scene.Frames(2);
    ASSERT_TRUE(In("Cat_Drag"));
    std::vector<float> lean;
    // The lean is -5 degrees per unit of the parameter: -4 gives 20, -2 gives 10 and 4 gives -20.
    for (const float speed : {-4.0f, -2.0f, 0.0f, 2.0f, 4.0f}) {
        animator->SetFloat("Stretch_Horizontal", speed);
        scene.Frame();
        lean.push_back(Signed(body->LocalEulerAngles().z));
    }
    EXPECT_NEAR(lean[0], 20.0f, 0.5f) << "carried to the left";
    EXPECT_NEAR(lean[1], 10.0f, 0.5f) << "half way";
    EXPECT_NEAR(lean[2], 0.0f, 0.5f);
    EXPECT_NEAR(lean[4], -20.0f, 0.5f);

    // Back to zero before the pull, so that no sideways stretch is left over and the samples
    // differ only in the vertical parameter.
    animator->SetFloat("Stretch_Horizontal", 0.0f);
    animator->SetTrigger("Cat_Stretch");
    scene.Frames(2);
    ASSERT_TRUE(In("Cat_Stretch"));
    std::vector<float> height;
    for (const float pull : {-1.0f, 0.0f, 1.0f}) {
        animator->SetFloat("Stretch_Vertical", pull);
        scene.Frame();
        height.push_back(body->LocalPosition().y);
    }
    // The margin of 0.05 on both sides demands a visible change of height, not just a rounding
    // difference.
    EXPECT_LT(height[0] + 0.05f, height[1]) << "pulled down, it crouches";
    EXPECT_GT(height[2], height[1] + 0.05f) << "pulled up, it stretches";
}

TEST_F(CatAnimatorPoseTest, TheStopTriggerPicksTheRunStopOrTheVariantAndMoveDirectionTurnsTheHead) {
    struct Case {
        bool fromRun;
        int variant;
        const char* state;
    };
    // StopFromRun outranks the variant: with it set, variants 0 and 1 both end in StopRun, and
    // only without it does the variant choose between Stop and Stop_2.
    const Case cases[] = {
        {false, 0, "Stop"}, {false, 1, "Stop_2"}, {true, 0, "StopRun"}, {true, 1, "StopRun"}};
    for (const Case& c : cases) {
        for (const bool direction : {false, true}) {
            // Returns to Idle before each combination, so that every stop starts from the same
            // state and not from the previous stop.
            animator->SetTrigger("Idle");
            scene.Frames(2);
            animator->SetBool("StopFromRun", c.fromRun);
            animator->SetInteger("StopVariant", c.variant);
            animator->SetBool("MoveDirection", direction);
            // Set after the three parameters, so that the animator already sees their new values
            // when it chooses the stop state.
            animator->SetTrigger("Stop");
            scene.Seconds(0.2f);  // 40 % into the stop: the head turned the furthest
            EXPECT_TRUE(In(c.state)) << c.state;
            const float turn = Signed(head->LocalEulerAngles().y);
            EXPECT_NEAR(turn, direction ? 35.0f : -35.0f, 3.0f) << c.state << " " << direction;
        }
    }
    // The start of a walk turns the other way with the flag.
    animator->SetBool("MoveDirection", true);
    animator->SetTrigger("Move");
    scene.Seconds(0.2f);
    EXPECT_TRUE(In("Move"));
    EXPECT_GT(Signed(head->LocalEulerAngles().y), 30.0f);
}

}  // namespace
}  // namespace game::Cat
