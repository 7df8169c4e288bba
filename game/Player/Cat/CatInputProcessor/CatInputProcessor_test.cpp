/*
 * Drives the input processor in a test scene and checks how presses, strokes and releases become
 * taps, petting or pulls. Each test presses a body, then waits or drags by world positions, and
 * reads the outcome from the state name, the hit count, the drag event or CanInteract.
 */
#include "game/Player/Cat/CatInputProcessor/CatInputProcessor.h"

#include <gtest/gtest.h>

#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatMovementRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/CatStateMachine/States/CatMovementState.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::Cat {
namespace {

using engine::Vector3;

class CatInputProcessorTest : public ::testing::Test {
protected:
    // The cat gets its animator when it starts, so two frames run before the first press.
    CatInputProcessorTest() { scene.Frames(2); }
    Testing::CatTestScene scene;
};

TEST_F(CatInputProcessorTest, APressIsATapOnlyWhenReleasedWithin03SecondsOnABodyPartAwayFromAPlace) {
    struct Case {
        const char* name;
        float held;
        bool overPlace;
        bool bodyUnderFinger;
        int hits;
    };
    // The first two times lie 0.02 either side of the 0.3 limit. The last two cases are well
    // inside it, so only the place or the missing body can stop the tap.
    const Case cases[]{
        {"quick tap", 0.28f, false, true, 1},
        {"held too long", 0.32f, false, true, 0},
        {"over a usable place", 0.1f, true, true, 0},
        {"nothing under the finger", 0.1f, false, false, 0},
    };
    for (const Case& c : cases) {
        scene.taps().ResetHits();
        // A state or hit left over from the previous case would change the result of this one.
        scene.machine().SetState<CatIdleState>();
        scene.cat->SetInteractableStatus(c.overPlace);
        scene.Press(BodyPartType::Head);
        scene.Seconds(c.held);
        scene.Release(c.bodyUnderFinger ? &scene.BodyOf(BodyPartType::Head) : nullptr);
        EXPECT_EQ(scene.taps().HitsCount(), c.hits) << c.name;
        scene.cat->SetInteractableStatus(false);
        scene.Seconds(1.5f);
    }
}

TEST_F(CatInputProcessorTest, APressOffTheCatsLayerIsIgnored) {
    // The pressed body is the drag body, not a body part, so the long drag that follows has no
    // accepted press to act on.
    scene.input().PointerDown(scene.RootBody(), &scene.cat->DragRigidbody());
    scene.DragTo({2, 0, 0});
    EXPECT_EQ(scene.State(), "CatIdleState");
    EXPECT_FALSE(scene.input().CanInteract());
}

TEST_F(CatInputProcessorTest, StrokingDownInsideThePettingEllipseByMoreThan06UnitsPets) {
    scene.Press(BodyPartType::Body, {0, 0.3f, 0});
    scene.DragTo({0, -0.2f, 0});  // 0.5 down
    EXPECT_EQ(scene.State(), "CatIdleState");
    scene.DragTo({0, -0.4f, 0});  // 0.7 down
    EXPECT_EQ(scene.State(), "CatPettingState");
    // Still inside the ellipse, so the cat goes on being petted and the extra step brings the
    // pleasure animation.
    scene.DragTo({0.1f, -0.4f, 0});
    EXPECT_EQ(scene.animations().CurrentCatAnimation(), CatAnimation::PLEASURE);
    scene.Release();
    EXPECT_EQ(scene.State(), "CatIdleState");
}

TEST_F(CatInputProcessorTest, LeavingThePettingEllipsePullsEvenWhilePetting) {
    scene.Press(BodyPartType::Body, {0, 0.3f, 0});
    scene.DragTo({0, -0.4f, 0});
    ASSERT_EQ(scene.State(), "CatPettingState");
    // The finger goes from x 0 to 0.35, past PETTING_OFFSET_X of 0.3. The height is unchanged, so
    // only the sideways move can cause the pull.
    scene.DragTo({0.35f, -0.4f, 0});
    EXPECT_EQ(scene.State(), "CatPullState");
    scene.transitions.clear();
    scene.DragTo({0.5f, -0.4f, 0});
    EXPECT_TRUE(scene.transitions.empty()) << "later pull requests change nothing";
    scene.Release();
    EXPECT_EQ(scene.State(), "CatIdleState");
}

TEST_F(CatInputProcessorTest, OnceTheCatIsIdleAgainTheSamePressNoLongerDrags) {
    scene.Press(BodyPartType::Body);
    int drags = 0;
    scene.input().OnPointerDrag().Add([&](const Vector3&, const Vector3&) { ++drags; });
    // Leaves idle first, because a reset sent to an idle cat changes nothing and would not end the
    // press.
    scene.cat->StateChangeRequest(CatMovementRequest{});
    scene.DragTo({0, 0.01f, 0});
    EXPECT_EQ(drags, 1);
    scene.cat->StateChangeRequest(CatResetStateRequest{false});
    // Two units is far outside the petting ellipse: a press still in force would have pulled the
    // cat.
    scene.DragTo({2, 0, 0});
    EXPECT_EQ(drags, 1);
    EXPECT_EQ(scene.State(), "CatIdleState");
    EXPECT_FALSE(scene.input().CanInteract());
}

TEST_F(CatInputProcessorTest, CanInteractWhileTheHeldCatHangsStill) {
    scene.machine().SetState<CatMovementState>();  // keeps the requests of the drags from moving on
    scene.Press(BodyPartType::Body);
    const Vector3 at{0.5f, 1.2f, 0};
    scene.input().PointerDrag(at, at);
    EXPECT_FALSE(scene.input().CanInteract()) << "the first step is compared with zero";
    // The finger position stays the same throughout, so it is the second argument that is
    // measured: this step is 0.01, under STATIC_DISTANCE of 0.02, and the next goes from 0.01 to
    // 0.1, a step of 0.09.
    scene.input().PointerDrag(at, at + Vector3(0.01f, 0, 0));
    EXPECT_TRUE(scene.input().CanInteract());
    scene.input().PointerDrag(at, at + Vector3(0.1f, 0, 0));
    EXPECT_FALSE(scene.input().CanInteract());
    scene.Release();
    EXPECT_FALSE(scene.input().CanInteract());
}

}  // namespace
}  // namespace game::Cat
