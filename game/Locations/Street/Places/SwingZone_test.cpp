/*
 * Plays the swing in a small scene, from the tap that opens a visit to the close button or the
 * repair modal that ends it. The fixture places the prefab and keeps its zone and controller; the
 * tests then call the controller's pointer and circle handlers directly and let scene time pass
 * for holds and animations. A counted circle can throw the cat off by chance, and a falling cat's
 * circles are ignored, so tests that need a certain count call StandUp between circles.
 */
#include "game/Locations/Street/Places/SwingZone.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/Locations/Street/SwingController.h"
#include "game/World/CatInteractableObjectsBase/PlaceScene_test.h"

namespace game::CatInteractableObjectsBase {
namespace {

using Locations::Street::SwingController;
using Testing::PlaceScene;

class SwingTest : public ::testing::Test {
protected:
    // TEST_F builds the fixture without arguments, so these tests run on the scene's own remote
    // values. The two frames let the zone start before a test taps it.
    explicit SwingTest(std::map<std::string, std::int32_t> remote = {}) : _scene(std::move(remote)) {
        engine::GameObject& object = _scene.Place("PF_Swing");
        object.GetTransform().SetPosition({2.0f, 0.0f, 0.0f});
        _zone = object.GetComponent<SwingZone>();
        _scene.Frames(2);
        _swing = _zone->Controller();
    }
    // A failed ASSERT leaves only this helper; the calling test goes on.
    void Enter() {
        _zone->OnClick();
        _scene.Frames(3);
        ASSERT_EQ(_scene.gameplay.State(), "InteractionZoneState");
        ASSERT_TRUE(_swing->CatOnSwing);
        ASSERT_TRUE(_swing->GetGameObject().ActiveInHierarchy());
    }
    // Leaves by the screen's close button, as a player does, so the path from the screen to Exit
    // is tested too.
    void Leave() {
        ASSERT_NE(_scene.gameplay.Screen(), nullptr);
        _scene.gameplay.Screen()->HandleCloseButtonClick();
        _scene.Frames(2);
    }
    float Mood() const { return _scene.needs->Mood->Level().Value(); }
    engine::Rigidbody& Seat() {
        return *_swing->FirstHalf()->GetGameObject().GetComponent<engine::Rigidbody>();
    }

    engine::LogCapture _log;
    PlaceScene _scene;
    SwingZone* _zone = nullptr;
    SwingController* _swing = nullptr;
};

// The limit between push and grab is 0.25 s: 0.24 s is still a push and 0.26 s a grab. A grab
// makes the seat kinematic until the release. Both count as interactions, so InteractCount goes to
// 1 and then 2.
TEST_F(SwingTest, APressReleasedBeforeAQuarterSecondPushesAndALongerOneGrabs) {
    Enter();
    _swing->HandlePointerDown();
    _scene.Seconds(0.24f);
    EXPECT_FALSE(_swing->IsConnected());
    _swing->HandlePointerUp();
    EXPECT_EQ(_swing->InteractCount, 1);
    EXPECT_NEAR(engine::Vector3::Dot(Seat().Velocity(), _swing->FirstHalf()->Forward()), 10.35f,
                0.3f);  // plus its own swinging

    _swing->HandlePointerDown();
    _scene.Seconds(0.26f);
    EXPECT_TRUE(_swing->IsConnected());
    EXPECT_TRUE(Seat().IsKinematic());
    _swing->HandlePointerUp();
    EXPECT_EQ(_swing->InteractCount, 2);
    EXPECT_FALSE(_swing->IsConnected());
    EXPECT_FALSE(Seat().IsKinematic());
}

TEST_F(SwingTest, ADraggedSeatStaysAboveTwoTenthsAndWithinTwoOfItsStart) {
    const engine::Vector3 start = _swing->StartSwingPosition();
    const engine::Vector3 below = _swing->DragTarget({start.x, -5.0f, 0.0f});
    EXPECT_FLOAT_EQ(below.y, 0.2f);
    EXPECT_FLOAT_EQ(below.z, start.z);
    // Asking for 9 to the side gives 2, and at that distance the seat has also moved 0.95 towards
    // negative z.
    const engine::Vector3 aside = _swing->DragTarget({start.x + 9.0f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(aside.x, start.x + 2.0f);
    EXPECT_FLOAT_EQ(aside.z, start.z - 0.95f);
    EXPECT_FLOAT_EQ(_swing->DragTarget({start.x - 9.0f, 1.0f, 0.0f}).x, start.x - 2.0f);
    _swing->DragToward({start.x + 9.0f, -5.0f, 0.0f}, 1.0f);  // a whole step arrives
    // The first half rests 0.2 to the left of the target, so it ends at start.x + 1.8.
    EXPECT_NEAR(_swing->FirstHalf()->Position().x, start.x + 2.0f - 0.2f, 1e-4f);
    EXPECT_NEAR(_swing->SecondHalf()->Position().y, 0.2f, 1e-4f);
}

// At one in five, 500 circles should give about 100 falls, with a standard deviation near 9; the
// bounds of 70 and 130 lie more than three deviations away. The fixed seed makes the result
// repeatable.
TEST_F(SwingTest, AboutOneCircleInFiveThrowsTheCatOff) {
    Enter();
    engine::Random::InitState(2024);
    int falls = 0;
    const int circles = 500;
    for (int i = 0; i < circles; ++i) {
        // Without these resets the swing would break at the second circle, and a broken swing
        // throws the cat every time, which would spoil the odds.
        _scene.counts().ResetInteractionUsage(BreakableObjectsService::BreakableObjectType::Swing);
        _scene.counts().ResetSessionUsage(BreakableObjectsService::BreakableObjectType::Swing);
        _swing->HandleCircleTrigger();
        if (_swing->IsFalling()) {
            ++falls;
            _swing->StandUp();
        }
    }
    EXPECT_FALSE(_zone->IsBroken());
    EXPECT_GT(falls, 70);
    EXPECT_LT(falls, 130);
}

// The zone's HandleCircle does not ask whether a visit is running, so the controller has to hold
// back circles while CatOnSwing is false.
TEST_F(SwingTest, CirclesBeforeTheEntryOrAfterTheExitCountNothing) {
    _swing->HandleCircleTrigger();
    EXPECT_EQ(_scene.counts().GetSessionUsagesCount(BreakableObjectsService::BreakableObjectType::Swing), 0);
    Enter();
    Leave();
    _swing->HandleCircleTrigger();
    EXPECT_EQ(_scene.counts().GetSessionUsagesCount(BreakableObjectsService::BreakableObjectType::Swing), 0);
}

TEST_F(SwingTest, TheSecondCountedCircleBreaksItAcrossVisitsAndEveryCircleThenThrows) {
    engine::Random::InitState(7);
    Enter();
    _swing->HandleCircleTrigger();
    // The first circle may throw the cat by chance. It has to sit again, or the next circle would
    // be ignored.
    if (_swing->IsFalling()) {
        _swing->StandUp();
    }
    EXPECT_FALSE(_zone->IsBroken());
    // Leaving keeps the count: one circle in this visit and one in the next make the two that
    // break the swing.
    Leave();
    Enter();
    _swing->HandleCircleTrigger();
    EXPECT_TRUE(_zone->IsBroken());
    EXPECT_TRUE(_swing->IsFalling());
    EXPECT_TRUE(_swing->PropBroken());
    // Five falls in a row by the usual chance would be about 1 in 3000, so this shows that the
    // break now decides.
    for (int i = 0; i < 5; ++i) {
        _swing->StandUp();
        _swing->HandleCircleTrigger();
        EXPECT_TRUE(_swing->IsFalling()) << i;
    }
}

TEST_F(SwingTest, TheViewWaitsForTheRideToEndAndThenShowsTheBreak) {
    const engine::Vector3 intact = _swing->FirstHalf()->LocalPosition();
    Enter();
    _swing->UpdateView(true);  // ignored during the ride
    EXPECT_FALSE(_swing->PropBroken());
    _swing->HandleCircleTrigger();
    _swing->HandleCircleTrigger();  // falling: ignored
    // If the first circle did not throw the cat, the second was counted and broke the swing. If it
    // did, the second was ignored and a third is needed.
    if (!_zone->IsBroken()) {
        _swing->StandUp();
        _swing->HandleCircleTrigger();
    }
    ASSERT_TRUE(_zone->IsBroken());
    _zone->Exit();
    _scene.Frames(2);
    EXPECT_FALSE(_swing->GetGameObject().ActiveInHierarchy());
    // A broken first half hangs 0.2 to the left of its intact place and 0.1 below it.
    EXPECT_NEAR(_swing->FirstHalf()->LocalPosition().x, intact.x - 0.2f, 1e-4f);
    EXPECT_NEAR(_swing->FirstHalf()->LocalPosition().y, intact.y - 0.1f, 1e-4f);
}

// InteractCount stays 0 here, so Exit skips the mood. The cat must also have been taken off the
// seat, hence no parent.
TEST_F(SwingTest, LeavingWithoutAPushGivesNoMood) {
    const float mood = Mood();
    Enter();
    Leave();
    EXPECT_FLOAT_EQ(Mood(), mood);
    EXPECT_EQ(_scene.gameplay.State(), "DefaultGameplayState");
    EXPECT_EQ(_scene.gameplay.cat.cat->GetTransform().Parent(), nullptr);
}

TEST_F(SwingTest, ADeclinedRepairAfterTheBrokenSwingEndsTheVisitWithMoodOnce) {
    const float mood = Mood();
    Enter();
    // One quick push, so that the exit has a mood to give.
    _swing->HandlePointerDown();
    _swing->HandlePointerUp();
    _swing->HandleCircleTrigger();
    if (!_zone->IsBroken()) {
        if (_swing->IsFalling()) {
            _swing->StandUp();
        }
        _swing->HandleCircleTrigger();
    }
    ASSERT_TRUE(_zone->IsBroken());
    // The broken-swing animation ends between 4.6 s and 4.9 s, and the modal follows without a
    // further wait.
    _scene.Seconds(4.6f);
    EXPECT_EQ(_scene.Modal(), nullptr);
    _scene.Seconds(0.3f);
    ASSERT_NE(_scene.Modal(), nullptr);
    _scene.Modal()->HandleCloseButtonClick();
    _scene.Frames(3);
    EXPECT_FALSE(_zone->InVisit());
    EXPECT_EQ(_scene.gameplay.State(), "DefaultGameplayState");
    // Closing the modal ends the visit through the same exit, so the gain is one step of 0.1, not
    // two.
    EXPECT_NEAR(Mood(), mood + 0.1f, 1e-5f);
    EXPECT_FALSE(_swing->GetGameObject().ActiveInHierarchy());
}

// After the purchase RepairedInVisit calls StandUp: the halves join, the cat is parented to the
// first half again and the visit goes on.
TEST_F(SwingTest, APaidRepairAfterTheBrokenSwingPutsTheCatBackOnTheSeat) {
    Enter();
    _scene.currency->Hard = 100;
    _swing->HandleCircleTrigger();
    if (!_zone->IsBroken()) {
        if (_swing->IsFalling()) {
            _swing->StandUp();
        }
        _swing->HandleCircleTrigger();
    }
    _scene.Seconds(5.0f);
    ASSERT_NE(_scene.Modal(), nullptr);
    _scene.Modal()->HandleBuyButtonClick();
    _scene.Seconds(0.5f);
    EXPECT_FALSE(_zone->IsBroken());
    EXPECT_TRUE(_zone->InVisit());
    EXPECT_FALSE(_swing->IsFalling());
    EXPECT_TRUE(_swing->HalvesJoined());
    EXPECT_EQ(_scene.gameplay.cat.cat->GetTransform().Parent(), _swing->FirstHalf());
}

}  // namespace
}  // namespace game::CatInteractableObjectsBase
