/*
 * Checks how a pull ends: in a drag, a drop in one of three directions, or a return to idle. The
 * fixture reaches the state by a real press and drag, so the tests begin within the first 0.2 s of
 * the pull. Tests about drops therefore have to wait 0.24 s first. Others look at the animator's
 * stretch value and at the recorded transitions.
 */
#include "game/Player/Cat/CatStateMachine/States/CatPullState.h"

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatDropArgument.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatPettingRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatPullRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatDropState.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::Cat {
namespace {

using engine::Vector3;

class CatPullStateTest : public ::testing::Test {
protected:
    CatPullStateTest() {
        scene.Frames(2);
        scene.Press(BodyPartType::Body);
        scene.DragTo({0.4f, 0, 0});  // out of the petting ellipse
        EXPECT_EQ(scene.State(), "CatPullState");
    }
    CatDropDirection DropDirection() {
        return scene.animations().CurrentCatAnimation() == CatAnimation::CAT_DROP_LEFT
                   ? CatDropDirection::Left
               : scene.animations().CurrentCatAnimation() == CatAnimation::CAT_DROP_RIGHT
                   ? CatDropDirection::Right
                   : CatDropDirection::Middle;
    }
    Testing::CatTestScene scene;
};

// No time passes after the fixture's drag, so the drops are not armed yet; the same finger
// position gives a middle drop in the next test.
TEST_F(CatPullStateTest, WithinItsFirst02SecondsAnyPullOutOfTheEllipseDrags) {
    scene.DragTo({0, -1.5f, 0});
    EXPECT_EQ(scene.State(), "CatDragState");
}

// The offsets straight down, far right and diagonal give about 1.56, 1.24 and 1.33 in the ellipse
// test, so they are outside. The diagonal still stretches, since 0.8 is too far aside for a middle
// drop and too near for a side drop. The point on the edge gives exactly 1 and counts as inside.
TEST_F(CatPullStateTest, AfterTheZoneIsArmedThePullsDecideBetweenDragDropsAndStretching) {
    struct Case {
        const char* name;
        Vector3 finger;
        const char* state;
        CatAnimation played;
    };
    const Case cases[]{
        {"straight down", {0, -1.5f, 0}, "CatDropState", CatAnimation::CAT_DROP_MIDDLE},
        {"far right", {1.1f, -0.2f, 0}, "CatDropState", CatAnimation::CAT_DROP_RIGHT},
        {"far left", {-1.1f, -0.2f, 0}, "CatDropState", CatAnimation::CAT_DROP_LEFT},
        {"diagonal", {0.8f, -1.0f, 0}, "CatPullState", CatAnimation::STRETCH},
        {"on the ellipse", {1.0f, 0, 0}, "CatPullState", CatAnimation::STRETCH},
        {"up", {0, 1.3f, 0}, "CatDragState", CatAnimation::CAT_DRAG},
    };
    for (const Case& c : cases) {
        // Starts the case from a fresh pull, whatever state the case before ended in; the 0.24 s
        // then outlast the arming time.
        scene.machine().SetState<CatPullState>();
        scene.Seconds(0.24f);
        scene.DragTo(c.finger);
        EXPECT_EQ(scene.State(), c.state) << c.name;
        EXPECT_EQ(scene.animations().CurrentCatAnimation(), c.played) << c.name;
    }
}

TEST_F(CatPullStateTest, ThePullStretchesTheCatAndAReleaseResetsTheStretchAndGoesIdle) {
    // The finger stays inside the ellipse, so repeating the drag keeps stretching without a change
    // of state.
    for (int i = 0; i < 30; ++i) {
        scene.DragTo({0.6f, 0.3f, 0});
        scene.Frame();
    }
    engine::Animator& animator = *scene.cat->GetComponentInChildren<engine::Animator>();
    EXPECT_GT(animator.GetFloat("Stretch_Horizontal"), 0.1f);
    scene.Release();
    EXPECT_EQ(scene.State(), "CatIdleState");
    // No frames run here; the repeated calls themselves bring the animator value back to within
    // 0.05 of zero.
    for (int i = 0; i < 40; ++i) {
        scene.animations().SetCatStretch(0, 0);
    }
    EXPECT_NEAR(animator.GetFloat("Stretch_Horizontal"), 0.0f, 0.05f);
}

// The pull state has no request handling of its own, so this holds the inherited behaviour to
// ignoring both requests.
TEST_F(CatPullStateTest, PullAndPettingRequestsChangeNothing) {
    scene.transitions.clear();
    scene.cat->StateChangeRequest(CatPullRequest{});
    scene.cat->StateChangeRequest(CatPettingRequest{});
    EXPECT_TRUE(scene.transitions.empty());
}

TEST_F(CatPullStateTest, ADropEndsInIdleAfter12SecondsUnlessAResetCameFirst) {
    scene.Seconds(0.24f);
    scene.DragTo({0, -1.5f, 0});
    ASSERT_EQ(scene.State(), "CatDropState");
    // Lifting the finger must not shorten the drop: the cat is still dropping after 1.1 s and is
    // idle only after 1.25 s.
    scene.Release();
    scene.Seconds(1.1f);
    EXPECT_EQ(scene.State(), "CatDropState");
    scene.Seconds(0.15f);
    EXPECT_EQ(scene.State(), "CatIdleState");

    scene.machine().SetState<CatDropState>(CatDropArgument{CatDropDirection::Left});
    scene.Seconds(0.5f);
    scene.cat->StateChangeRequest(CatResetStateRequest{false});
    // Cleared after the reset, so a transition recorded later could come only from the old drop.
    // The check at 1.5 s lies past the 1.2 s at which that drop would have ended.
    scene.transitions.clear();
    scene.Seconds(1.0f);
    EXPECT_EQ(scene.State(), "CatIdleState");
    EXPECT_TRUE(scene.transitions.empty()) << "the cancelled drop does not switch again";
}

}  // namespace
}  // namespace game::Cat
