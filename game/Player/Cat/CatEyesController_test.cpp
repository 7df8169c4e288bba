/*
 * Checks the eye controller against a running cat scene, by stepping frames or seconds and reading
 * the constraint weights. The tests cover the turn to the camera, the turn back, a change of mind
 * half way and the controller's destruction. Each test gets a fresh scene from the fixture. Waits
 * are set against the 0.4 s blend, so that 0.2 s lands inside it and 0.45 s lies past its end.
 */
#include "game/Player/Cat/CatEyesController.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/MultiAimConstraint.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/IdleStateArgument.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatMovementRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::Cat {
namespace {

class CatEyesControllerTest : public ::testing::Test {
protected:
    // Find and GetComponent are dereferenced unchecked, so each path must name an object that has
    // the constraint.
    engine::MultiAimConstraint& Constraint(const char* path) const {
        return *scene.cat->GetTransform().Find(path)->GetComponent<engine::MultiAimConstraint>();
    }
    float Head() const { return Constraint("Animated/Body/Head").Weight(); }
    float LeftEye() const { return Constraint("Ragdoll/Head/EyeL").Weight(); }
    float RightEye() const { return Constraint("Ragdoll/Head/EyeR").Weight(); }
    // Names the animator state behind the controller's decision; a state that is neither idle
    // reads as other.
    std::string AnimatorState() const {
        const engine::AnimatorStateInfo info = scene.cat->GetTransform()
                                                   .Find("Animated")
                                                   ->GetComponent<engine::Animator>()
                                                   ->GetCurrentAnimatorStateInfo(0);
        return info.IsName("Idle") ? "Idle" : info.IsName("ForceIdle") ? "ForceIdle" : "other";
    }

    Testing::CatTestScene scene;
};

TEST_F(CatEyesControllerTest, TheIdleCatTurnsHeadAndEyesToTheCameraOverFourTenthsOfASecond) {
    scene.Frames(2);
    const float start = Head();
    scene.Seconds(0.2f);
    EXPECT_GT(Head(), start);
    EXPECT_LT(Head(), CatEyesController::MAX_HEAD_WEIGHT);
    // 0.2 s and 0.3 s make 0.5 s, past the 0.4 s blend, so the weights must be at their full
    // values.
    scene.Seconds(0.3f);
    EXPECT_FLOAT_EQ(Head(), 0.6f);
    EXPECT_FLOAT_EQ(LeftEye(), 1.0f);
    EXPECT_FLOAT_EQ(RightEye(), 1.0f);
    // The aim target follows the camera.
    const engine::Vector3 camera = scene.stage.Camera->GetTransform().Position();
    EXPECT_EQ(scene.cat->GetTransform().Find("EyesTarget")->Position(), camera);
}

TEST_F(CatEyesControllerTest, LeavingIdleTurnsThemBackAndTheForcedIdleWaitsForTheAnimatorsIdle) {
    // Longer than the blend, so the cat starts out fully turned.
    scene.Seconds(0.6f);
    scene.cat->StateChangeRequest(CatMovementRequest{});
    scene.Seconds(0.2f);
    EXPECT_GT(Head(), 0.0f);
    EXPECT_LT(Head(), 0.6f);
    scene.Seconds(0.25f);
    EXPECT_FLOAT_EQ(Head(), 0.0f);
    EXPECT_FLOAT_EQ(LeftEye(), 0.0f);

    // The true argument brings the animator into ForceIdle first, so the state is idle while the
    // pose is not.
    scene.machine().SetState<CatIdleState>(IdleStateArgument{true});
    scene.Frame();
    ASSERT_EQ(scene.State(), "CatIdleState");
    ASSERT_EQ(AnimatorState(), "ForceIdle");
    EXPECT_FLOAT_EQ(Head(), 0.0f) << "not the plain idle pose yet";
    scene.Seconds(0.3f);
    ASSERT_EQ(AnimatorState(), "Idle");
    scene.Seconds(0.45f);
    EXPECT_FLOAT_EQ(Head(), 0.6f);
}

TEST_F(CatEyesControllerTest, ADecisionFlippedBackHalfWayGoesOnFromTheCurrentWeights) {
    scene.Seconds(0.6f);
    scene.cat->StateChangeRequest(CatMovementRequest{});
    scene.Seconds(0.2f);
    const float halfWay = Head();
    ASSERT_GT(halfWay, 0.0f);
    ASSERT_LT(halfWay, 0.6f);

    scene.cat->StateChangeRequest(CatResetStateRequest{});
    scene.Frame();
    // Completing the old sequence would have put the weight at 0 here.
    const float killedAt = Head();
    EXPECT_GT(killedAt, 0.0f) << "the first sequence was killed where it was, not completed";
    EXPECT_LE(killedAt, halfWay);
    scene.Frame();
    EXPECT_GT(Head(), killedAt) << "the second one starts from there";
    EXPECT_LT(Head(), 0.6f);
    scene.Seconds(0.45f);
    EXPECT_FLOAT_EQ(Head(), 0.6f);
}

TEST_F(CatEyesControllerTest, ADestroyedControllerStopsItsWeightsAndNoLongerFollowsTheCamera) {
    scene.Frames(2);
    scene.Seconds(0.2f);
    const float halfWay = Head();
    ASSERT_GT(halfWay, 0.0f);
    ASSERT_LT(halfWay, 0.6f);

    // Only the component goes; the cat and its constraints live on, so their weights can still be
    // read.
    engine::Object::Destroy(*scene.cat->GetComponent<CatEyesController>());
    scene.Frame();
    const float killedAt = Head();
    // Time enough for the sequence to finish if it were still running.
    scene.Seconds(0.4f);
    EXPECT_FLOAT_EQ(Head(), killedAt) << "the running sequence ends with the controller";
    engine::Transform& camera = scene.stage.Camera->GetTransform();
    // Moved away from the target, which a live controller would bring along within the next frame.
    camera.SetPosition(camera.Position() + engine::Vector3(2.0f, 0.0f, 0.0f));
    scene.Frame();
    EXPECT_NE(scene.cat->GetTransform().Find("EyesTarget")->Position(), camera.Position());
}

}  // namespace
}  // namespace game::Cat
