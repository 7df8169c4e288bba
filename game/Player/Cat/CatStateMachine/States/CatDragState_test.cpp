/*
 * Plays pointer gestures against a cat that is already being dragged and checks how the state
 * ends. The fixture presses the head and pulls up twice, the first move leading to the pull and
 * the second to the drag, then remembers where the drag body is as the base for later steps. The
 * tests cover the speed handed to the fall, the delayed floor check and a release over a usable
 * place.
 */
#include "game/Player/Cat/CatStateMachine/States/CatDragState.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatHitRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatInteractionRequest.h"
#include "game/Player/Cat/CatStateMachine/States/CatFallState.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::Cat {
namespace {

using engine::Vector3;

// The cat picked up by an upward pull, with a helper that moves the drag body one physics step the way
// the connector does.
class CatDragStateTest : public ::testing::Test {
protected:
    CatDragStateTest() {
        scene.Frames(2);
        scene.Press(BodyPartType::Head);
        scene.DragTo({0, 1.3f, 0});  // out of the petting ellipse: the pull
        scene.DragTo({0, 1.3f, 0});  // out of the pull ellipse upwards: the drag
        EXPECT_EQ(scene.State(), "CatDragState");
        hold = scene.cat->DragRigidbody().Position();
    }
    // One frame per call: moving 0.06 units in a 0.02 s step reads as 3 units/s. The state ignores
    // the first argument, so the 0.8 offset has no effect on the speed.
    void Step(const Vector3& dragBody) {
        scene.input().PointerDrag(dragBody + Vector3(0, 0.8f, 0), dragBody);
        scene.Frame();
    }
    // Call it only while the drag state is current, because the cast is unchecked.
    CatDragState& Drag() { return static_cast<CatDragState&>(*scene.cat->CurrentState()); }

    Testing::CatTestScene scene;
    Vector3 hold;
};

TEST_F(CatDragStateTest, ReleasedAwayFromAPlaceTheCatIsThrownWithTheSpeedOfTheLastStep) {
    for (int i = 1; i <= 25; ++i) {
        Step(hold + Vector3(0.06f * i, 0.04f * i, 0));  // 3 units/s right, 2 up
    }
    EXPECT_TRUE(scene.cat->CatCollider().IsTrigger()) << "carried through props";
    EXPECT_NEAR(Drag().Velocity().x, 3.0f, 0.3f);
    EXPECT_NEAR(Drag().Velocity().y, 2.0f, 0.3f);
    scene.Release();
    ASSERT_EQ(scene.State(), "CatFallState");
    EXPECT_EQ(static_cast<CatFallState&>(*scene.cat->CurrentState()).Direction(), CatDropDirection::Right);
    EXPECT_EQ(scene.animations().CurrentCatAnimation(), CatAnimation::CAT_FALL_RIGHT);
    EXPECT_FALSE(scene.cat->CatCollider().IsTrigger());
}

TEST_F(CatDragStateTest, AFingerThatStoodStillAtTheLastStepHandsOverNoSpeed) {
    for (int i = 1; i <= 15; ++i) {
        Step(hold + Vector3(0.06f * i, 0.04f * i, 0));
    }
    const Vector3 last = hold + Vector3(0.9f, 0.6f, 0);
    // The raw speed drops to zero with the finger, while the smoothed one keeps 80 percent per
    // still step: four such steps leave about 0.41 of it.
    for (int i = 0; i < 4; ++i) {
        Step(last);
    }
    EXPECT_LT(Drag().Velocity().Magnitude(), 0.05f);
    EXPECT_GT(Drag().SmoothedVelocity().x, 0.05f) << "the stretch still leans";
    scene.Release();
    ASSERT_EQ(scene.State(), "CatFallState");
    EXPECT_EQ(static_cast<CatFallState&>(*scene.cat->CurrentState()).Direction(), CatDropDirection::Middle);
}

TEST_F(CatDragStateTest, DraggedDownToTheFloorItFallsOnlyOnceTheFloorCheckIsArmed) {
    // Already below the floor height of 0.1, yet nothing happens until the check arms at 0.5 s,
    // between the two waits that end near 0.4 and 0.6 s.
    Step({hold.x, 0.05f, 0});
    scene.Seconds(0.4f);
    EXPECT_EQ(scene.State(), "CatDragState");
    scene.Seconds(0.2f);
    EXPECT_EQ(scene.State(), "CatFallState");
}

TEST_F(CatDragStateTest, OverAUsablePlaceTheReleaseWaitsForThePlaceAndHitsAreIgnored) {
    Step(hold + Vector3(0.05f, 0.05f, 0));
    scene.cat->StateChangeRequest(CatHitRequest{BodyPartType::Head, true});
    EXPECT_EQ(scene.State(), "CatDragState");
    scene.cat->SetInteractableStatus(true);
    scene.Release();
    EXPECT_EQ(scene.State(), "CatDragState");
    // The collider stays a trigger until OnExit, which the interaction request brings about.
    EXPECT_TRUE(scene.cat->CatCollider().IsTrigger());
    scene.cat->StateChangeRequest(CatInteractionRequest{});
    EXPECT_EQ(scene.State(), "CatInteractionState");
    EXPECT_FALSE(scene.cat->CatCollider().IsTrigger());
}

}  // namespace
}  // namespace game::Cat
