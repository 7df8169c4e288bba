// The fire-alarm, window and pipe interactions, run through the real interaction service over the real
// cat, with the real fire-alarm and window state services.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/CatInteractionService/Arguments/PipeInteractionArguments.h"
#include "game/Player/CatInteractionService/Arguments/WindowInteractionArguments.h"
#include "game/Player/CatInteractionService/Interactions/FireAlarmInteraction.h"
#include "game/Player/CatInteractionService/Interactions/Interactions_test.h"
#include "game/Player/CatInteractionService/Interactions/PipeInteraction.h"
#include "game/Player/CatInteractionService/Interactions/WindowInteraction.h"
#include "game/Player/InputRelated/IInputStateService.h"
#include "game/World/GameLocations/IPathService.h"

namespace game::CatInteractionService::Interactions {
namespace {

using namespace Testing;
using engine::Vector3;
using GameLocations::FireAlarmState;
using GameLocations::WindowState;

// The helpers read live state at the moment of the call, so a value needed for a later comparison
// must be copied before more frames run.
class PushInteractionsTest : public InteractionsTest {
protected:
    PushInteractionsTest() { scene.Seconds(1.0f); }  // the freshly spawned cat settles

    float CatX() { return catTransform().Position().x; }
    float CameraX() { return camera().GetTransform().Position().x; }
    // Expected targets go through the path service, since a raw offset along x need not lie on the
    // path.
    Vector3 OnPath(const Vector3& position) {
        return _container->Resolve<GameLocations::IPathService>()->GetPositionOnPath(position);
    }
    FireAlarmState Alarm() {
        return _container->Resolve<GameLocations::IFireAlarmStateService>()->CurrentFireAlarmState().Value();
    }
    WindowState Window() {
        return _container->Resolve<GameLocations::IWindowStateService>()->CurrentWindowState().Value();
    }
    InputRelated::InputState Input() {
        return _container->Resolve<InputRelated::IInputStateService>()->CurrentInputState().Value();
    }
    // Frames until `played` is the latest animation (at most `seconds`); whether it came.
    bool UntilPlayed(CatAnimation played, float seconds) {
        // The check comes before the frame, so an animation that is already the latest costs no
        // time. Only the last entry counts: one that is replaced within the same frame goes
        // unseen.
        for (float t = 0; t < seconds; t += Cat::Testing::CatTestScene::FRAME) {
            if (!animations->Played.empty() && animations->Played.back() == played) {
                return true;
            }
            scene.Frame();
        }
        // Covers the frame run by the loop's last pass.
        return !animations->Played.empty() && animations->Played.back() == played;
    }
};

// --- fire alarm ---

TEST_F(PushInteractionsTest, TheJetThrowsTheCatTwentyAlongThePathAndTheCameraJumpsWithItOnArrival) {
    engine::Task<> flow = Run<FireAlarmInteraction>();
    scene.Frame();
    const float startX = CatX();
    // Worked out before the push begins, because the offset of 20 counts from where the cat stands
    // now.
    const Vector3 target = OnPath(catTransform().Position() + Vector3{20.0f, 0.0f, 0.0f});
    ASSERT_TRUE(UntilPlayed(CatAnimation::Blow_R, 0.2f));
    scene.Seconds(0.5f);
    EXPECT_NEAR(CatX(), startX, 1e-3f) << "the push waits 0.6 s";
    // The sequence is completed on the first update that finds the cat within 0.1 of the target's x,
    // before the camera's own 0.6 s are over.
    float seconds = 0.5f;
    // The count starts at the 0.5 s already spent. The 1.3 s limit lies beyond the full 1.2 s of
    // delay and camera move, so a camera that never arrives fails the checks below instead of
    // hanging the test.
    while (std::abs(CameraX() - target.x) > 1e-4f && seconds < 1.3f) {
        scene.Frame();
        seconds += Cat::Testing::CatTestScene::FRAME;
    }
    // Played to its end the camera would need 0.6 + 0.6 = 1.2 s; arriving more than a frame
    // earlier shows that the sequence was completed early.
    EXPECT_LT(seconds, 0.6f + 0.6f - Cat::Testing::CatTestScene::FRAME);
    EXPECT_NEAR(CatX(), target.x, 1e-4f);
    EXPECT_NEAR(catTransform().Position().z, target.z, 1e-4f);
    ASSERT_TRUE(UntilPlayed(CatAnimation::SHOCK, 0.1f));
    // The two waits bracket the end of the shock: still SHOCK after 2.4 s, IDLE after 2.6 s, with
    // the flow running on through the idle.
    scene.Seconds(2.4f);
    EXPECT_EQ(animations->Played.back(), CatAnimation::SHOCK);
    scene.Seconds(0.2f);
    EXPECT_EQ(animations->Played.back(), CatAnimation::IDLE);
    EXPECT_FALSE(flow.IsCompleted());
    scene.Seconds(1.0f);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(Alarm(), FireAlarmState::NOT_WORK);
    EXPECT_NE(scene.State(), "CatInteractionState");
}

TEST_F(PushInteractionsTest, AJetCancelledDuringItsDelayKillsThePushAndStillBreaksTheAlarm) {
    engine::Task<> flow = Run<FireAlarmInteraction>();
    ASSERT_TRUE(UntilPlayed(CatAnimation::Blow_R, 0.3f));
    const float catX = CatX();
    const float cameraX = CameraX();
    // Half of the 0.6 s delay, so the cancel comes before the push has moved anything.
    scene.Seconds(0.3f);
    service->CancelInteraction();
    // No frame runs between the cancel and this check, so the flow has to end within the call
    // itself.
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(Alarm(), FireAlarmState::NOT_WORK);
    EXPECT_EQ(Input(), InputRelated::InputState::INPUT);
    // Longer than the delay and the move together, so a push that survived the cancel would show
    // in the positions.
    scene.Seconds(1.5f);
    // The cat gets a wider tolerance than the camera, leaving room for small shifts of its body.
    EXPECT_NEAR(CatX(), catX, 0.05f);
    EXPECT_NEAR(CameraX(), cameraX, 1e-4f);
    EXPECT_EQ(animations->Count(CatAnimation::SHOCK), 0);
    EXPECT_EQ(scene.State(), "CatIdleState");
}

TEST_F(PushInteractionsTest, WithTheAnimationBlockSetTheJetMovesNothingButTheAlarmEndsBroken) {
    // Set before the run starts, so the jet never gets to play its own animation.
    animations->Block(true);
    engine::Task<> flow = Run<FireAlarmInteraction>();
    scene.Frame();
    const float catX = CatX();
    scene.Seconds(1.5f);
    EXPECT_EQ(animations->Count(CatAnimation::Blow_R), 0);
    EXPECT_NEAR(CatX(), catX, 0.05f);
    // The front entry is checked, not the back: SHOCK must be the first animation recorded.
    EXPECT_EQ(animations->Played.front(), CatAnimation::SHOCK);
    scene.Seconds(2.5f);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(Alarm(), FireAlarmState::NOT_WORK);
}

// --- window ---

class WindowInteractionTest : public PushInteractionsTest {
protected:
    WindowInteractionTest() {
        wind = &windObject.AddComponent<engine::ParticleSystem>();
        // Puts the cat on the path first, so the expected target is measured from a point that
        // lies on it.
        catTransform().SetPosition(OnPath({4.0f, 0.0f, 0.0f}));
    }
    // A member named plain Window would hide the inherited state reader that these tests also
    // call.
    engine::Task<> Window_() {
        return Run<WindowInteraction>({std::make_shared<Arguments::WindowInteractionArguments>(
            engine::Ref<Cat::Cat>(scene.cat), engine::Ref<engine::Transform>(&left.GetTransform()),
            engine::Ref<engine::Transform>(&right.GetTransform()),
            engine::Ref<engine::ParticleSystem>(wind))});
    }
    float Yaw(engine::GameObject& leaf) { return leaf.GetTransform().LocalEulerAngles().y; }

    engine::GameObject& left = engine::GameObject::Create("LeftPart");
    engine::GameObject& right = engine::GameObject::Create("RightPart");
    engine::GameObject& windObject = engine::GameObject::Create("Wind");
    engine::ParticleSystem* wind = nullptr;
};

TEST_F(WindowInteractionTest, TheGustOpensTheLeavesPushesTheCatEightLeftAndTheWindowShutsAfterTheShock) {
    // Taken before the run, while the cat still stands at its starting point.
    const Vector3 target = OnPath(catTransform().Position() - Vector3{8.0f, 0.0f, 0.0f});
    engine::Task<> flow = Window_();
    ASSERT_TRUE(UntilPlayed(CatAnimation::Blow_L, 0.2f));
    EXPECT_EQ(Window(), WindowState::OPENED);
    scene.Seconds(0.5f);
    EXPECT_TRUE(wind->IsEmitting());
    EXPECT_NEAR(Yaw(left), 110.0f, 0.5f);
    // Euler angles are read in the range 0 to 360, so a turn of -110 degrees shows as 250.
    EXPECT_NEAR(Yaw(right), 360.0f - 110.0f, 0.5f);
    ASSERT_TRUE(UntilPlayed(CatAnimation::SHOCK, 1.5f));
    EXPECT_NEAR(CatX(), target.x, 1e-4f);
    EXPECT_NEAR(CameraX(), target.x, 1e-4f) << "completed with the cat";
    // Checked as soon as SHOCK appears, with no further wait: the state, both leaves and the wind
    // must already be back by then.
    EXPECT_EQ(Window(), WindowState::CLOSED);
    EXPECT_TRUE(left.GetTransform().LocalRotation() == engine::Quaternion::identity);
    EXPECT_TRUE(right.GetTransform().LocalRotation() == engine::Quaternion::identity);
    EXPECT_FALSE(wind->IsEmitting());
    scene.Seconds(1.6f);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(scene.State(), "CatIdleState");
}

TEST_F(WindowInteractionTest, TheBlockFlagStopsThePushWhereItStandsAndTheRunGoesOnToShutTheWindow) {
    const float startX = CatX();
    engine::Task<> flow = Window_();
    ASSERT_TRUE(UntilPlayed(CatAnimation::Blow_L, 0.2f));
    // Meant to land in the middle of the push, which the two bounds on stoppedX confirm.
    scene.Seconds(0.7f);
    animations->Block(true);
    const float stoppedX = CatX();
    // Between 0.05 and 7.9 of the 8 units must be covered; for a start at x 4 that is an x between
    // -3.9 and 3.95. Outside these bounds the block would have come before or after the push and
    // the test would prove nothing.
    EXPECT_LT(stoppedX, startX - 0.05f);
    EXPECT_GT(stoppedX, startX - 7.9f);
    // Gives the running push a moment to notice the flag; the shock and the closing must follow
    // within these two frames.
    scene.Frames(2);
    EXPECT_EQ(animations->Played.back(), CatAnimation::SHOCK);
    EXPECT_EQ(Window(), WindowState::CLOSED);
    scene.Seconds(0.5f);
    // A push that was still alive would have carried the cat further during this half second.
    EXPECT_NEAR(CatX(), stoppedX, 0.05f);
    scene.Seconds(1.2f);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
}

TEST_F(WindowInteractionTest, ACancelledGustClosesTheWindowStateButLeavesTheLeavesOpen) {
    engine::Task<> flow = Window_();
    ASSERT_TRUE(UntilPlayed(CatAnimation::Blow_L, 0.2f));
    // The leaves have reached 110 degrees by 0.5 s, as the full run shows, so the cancel finds
    // them wide open.
    scene.Seconds(0.6f);
    service->CancelInteraction();
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(Window(), WindowState::CLOSED);
    EXPECT_EQ(Input(), InputRelated::InputState::INPUT);
    // A full run turns the leaves back to identity; a cancelled one resets only the window state.
    EXPECT_NEAR(Yaw(left), 110.0f, 0.5f);
    EXPECT_EQ(animations->Count(CatAnimation::SHOCK), 0);
}

// --- pipe ---

class PipeInteractionTest : public PushInteractionsTest {
protected:
    // Path holds Refs to transforms, not positions, so each point needs a scene object of its own.
    // An empty list still passes an argument, one whose Path is empty.
    engine::Task<> Pipe(std::vector<Vector3> points) {
        auto arguments = std::make_shared<Arguments::PipeInteractionArguments>();
        for (const Vector3& position : points) {
            engine::GameObject& point = engine::GameObject::Create("PathPoint");
            point.GetTransform().SetPosition(position);
            arguments->Path.emplace_back(&point.GetTransform());
        }
        return Run<PipeInteraction>({arguments});
    }
};

TEST_F(PipeInteractionTest, TheCatFliesThePathFallsWithinThreeOfTheLandingAndStandsIdleLater) {
    catTransform().SetPosition({0.0f, 0.0f, 0.0f});
    const Vector3 landing{9.0f, 0.0f, 0.0f};
    engine::Task<> flow = Pipe({{3.0f, 3.0f, 0.0f}, {6.0f, 4.0f, 0.0f}, landing});
    ASSERT_TRUE(UntilPlayed(CatAnimation::Blow_L, 0.2f));
    float highest = 0.0f;
    // Stands for "no fall yet", which works because the flight runs from x 0 to x 9. If FALL never
    // comes, the loop stops after 60 frames and the lower bound below fails.
    float fallX = -1.0f;
    int frames = 0;
    for (; frames < 60 && fallX < 0.0f; ++frames) {
        scene.Frame();
        highest = std::max(highest, catTransform().Position().y);
        if (animations->Played.back() == CatAnimation::FALL) {
            fallX = CatX();
        }
    }
    EXPECT_GT(highest, 3.0f) << "along the curve, not straight";
    // The fall is due from x 6, and the extra 0.5 lowers the accepted limit to 5.5.
    EXPECT_GE(fallX, landing.x - 3.0f - 0.5f);
    EXPECT_LT(fallX, landing.x);
    // Takes off the frames the loop has used, so about 1.25 s have passed since Blow_L: beyond
    // both the 0.9 s flight and the 1.2 s glide.
    scene.Frames(static_cast<int>(1.25f / Cat::Testing::CatTestScene::FRAME) - frames);
    EXPECT_NEAR(CatX(), landing.x, 1e-3f);
    EXPECT_NEAR(CameraX(), landing.x, 1e-3f) << "the camera's 1.2 s glide";
    // The 2.5 s hold starts when the glide ends at about 1.2 s, so it runs out near 3.7 s: 3.65 s
    // still shows FALL and 3.85 s shows IDLE.
    scene.Seconds(2.4f);
    EXPECT_EQ(animations->Played.back(), CatAnimation::FALL);
    scene.Seconds(0.2f);
    EXPECT_EQ(animations->Played.back(), CatAnimation::IDLE);
    scene.Seconds(1.0f);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_FLOAT_EQ(needs->Washing->Level().Value(), 0.7f) << "the ride's change to washing is 0";
}

TEST_F(PipeInteractionTest, StartingThePipeDropsTheItemDraggedOutOfTheInventory) {
    engine::GameObject& item = engine::GameObject::Create("Item");
    engine::Rigidbody& body = item.AddComponent<engine::Rigidbody>();
    const auto& connector = _container->Resolve<Cat::PropsInteraction::IRigidbodyConnectorService>();
    // Joins the body directly, which stands in for the player's drag.
    connector->SetJointedRigidbody(&body);
    ASSERT_EQ(connector->JointedRigidbody(), &body);
    // Start releases the joint only while the picker reports an item.
    picker->Holding = true;
    // One point is the shortest path that Start accepts.
    engine::Task<> flow = Pipe({{5.0f, 1.0f, 0.0f}});
    ASSERT_TRUE(UntilPlayed(CatAnimation::Blow_L, 0.2f));
    EXPECT_EQ(connector->JointedRigidbody(), nullptr);
    service->CancelInteraction();
    EXPECT_TRUE(flow.IsCompleted());
    // The pipe's own Cancel requests this animation, and nothing may be played after it.
    EXPECT_EQ(animations->Played.back(), CatAnimation::FORCE_IDLE);
}

TEST_F(PipeInteractionTest, APipeWithoutAPathFailsTheRun) {
    engine::Task<> flow = Pipe({});
    // The service makes the interaction only after the end of the frame, so the failure can't be
    // expected straight after the call.
    scene.Frames(2);
    EXPECT_TRUE(flow.IsFaulted());
    // A failed run must still reset the cat, just as a finished or cancelled one does.
    EXPECT_EQ(scene.State(), "CatIdleState");
}

}  // namespace
}  // namespace game::CatInteractionService::Interactions
