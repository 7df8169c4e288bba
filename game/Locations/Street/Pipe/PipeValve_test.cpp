/*
 * Drives the valve through its clickable in simulated frames and checks the counter, the event and
 * the wheel's physics state. The fixture spawns the pipe, finds the valve and the wheel, and
 * counts each raise of Opened; Tap, TurnByTaps and Hold stand for the player's input, and
 * ExpectOpen checks the final state. The waits are chosen against the valve's own times: 0.7 s for
 * a turn, 0.5 s before a hold counts, 0.25 s between held turns and 10 s until removal.
 */
#include "game/Locations/Street/Pipe/PipeValve.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Locations/Street/Pipe/Testing_test.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Street::Pipe {
namespace {

// The shipped gas pipe with its valve, as the street builds it.
class PipeValveTest : public ::testing::Test {
protected:
    PipeValveTest() {
        pipe = &gas.Spawn();
        valve = pipe->GetComponentInChildren<PipeValve>(true);
        clickable = valve->GetComponent<Cat::PropsInteraction::ClickableObject>();
        wheel = valve->GetTransform().Find("Wheel")->GetGameObject().GetComponent<engine::Rigidbody>();
        valve->Opened().Add([this] {
            ++opened;
            // Sampled inside the callback, because FellDown has already changed it by the time a
            // test could look.
            wheelKinematicWhenOpened = wheel->IsKinematic();
        });
        street.Frame();
    }

    void Tap() {
        clickable->PointerDown();
        street.Frame();
        clickable->PointerUp();
        clickable->Click();
    }
    // Taps until the turn in progress ends, `count` times.
    void TurnByTaps(int count) {
        for (int i = 0; i < count; ++i) {
            Tap();
            // 0.75 s is a little longer than the 0.7 s turn, so the next tap finds the valve free.
            street.Seconds(0.75f);
        }
    }
    // Frames from the press at which a turn began, over `seconds` of holding.
    std::vector<int> Hold(float seconds) {
        std::vector<int> starts;
        clickable->PointerDown();
        bool turning = valve->Turning();
        // Adding 0.5 before the cast rounds to the nearest frame at 60 a second: 0.3 s is 18
        // frames and 3 s is 180.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int frame = 1; frame <= frames; ++frame) {
            street.Frame();
            // Only the change from idle to turning is recorded, so a turn lasting many frames
            // gives one entry.
            if (valve->Turning() && !turning) {
                starts.push_back(frame);
            }
            turning = valve->Turning();
        }
        clickable->PointerUp();
        return starts;
    }
    bool WheelExists() { return valve->GetTransform().Find("Wheel") != nullptr; }
    engine::ParticleSystem* Gas() {
        engine::Transform* gas = valve->GetTransform().Find("GasParticle");
        return gas ? gas->GetGameObject().GetComponent<engine::ParticleSystem>() : nullptr;
    }
    // Reads the wheel's components, so it has to run within 10 s of the fifth turn, before the
    // wheel is removed.
    void ExpectOpen() {
        EXPECT_EQ(valve->Counter(), PipeValve::MAX_INTERACTION);
        EXPECT_EQ(opened, 1);
        EXPECT_TRUE(wheelKinematicWhenOpened) << "Opened comes before the wheel falls";
        EXPECT_FALSE(wheel->IsKinematic());
        EXPECT_FALSE(valve->GetComponent<engine::Collider>()->Enabled()) << "the tap target is off";
        EXPECT_TRUE(wheel->GetComponent<engine::Collider>()->Enabled());
    }

    Testing::GasPipe gas;
    // Refers into gas, so gas has to be declared first.
    Props::Testing::StreetProps& street = gas.street;
    engine::GameObject* pipe = nullptr;
    PipeValve* valve = nullptr;
    Cat::PropsInteraction::ClickableObject* clickable = nullptr;
    engine::Rigidbody* wheel = nullptr;
    int opened = 0;
    bool wheelKinematicWhenOpened = false;
};

TEST_F(PipeValveTest, QuickTapsDuringATurnGiveOneTurnAndTheFifthTurnOpensTheGasAndDropsTheWheel) {
    const float angle = valve->GetTransform().LocalEulerAngles().z;
    // The five taps take five frames, about 0.08 s, so the last four fall inside the first turn
    // and are dropped.
    for (int i = 0; i < 5; ++i) {
        Tap();
    }
    street.Seconds(0.75f);
    EXPECT_EQ(valve->Counter(), 1);
    EXPECT_FALSE(valve->Turning());
    EXPECT_NE(valve->GetTransform().LocalEulerAngles().z, angle) << "the valve screwed on";

    TurnByTaps(3);
    EXPECT_EQ(valve->Counter(), 4);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(wheel->IsKinematic());
    TurnByTaps(1);
    ExpectOpen();
    ASSERT_NE(Gas(), nullptr);
    EXPECT_TRUE(Gas()->IsPlaying());
    TurnByTaps(2);
    EXPECT_EQ(valve->Counter(), PipeValve::MAX_INTERACTION);
    EXPECT_EQ(opened, 1) << "no further turn";

    street.Seconds(7.9f);  // 9.45 s after the wheel came off
    EXPECT_TRUE(WheelExists());
    street.Seconds(0.7f);
    EXPECT_FALSE(WheelExists()) << "removed 10 s after it came off";
    valve->StopParticle();
    valve->StopAudio();
    EXPECT_FALSE(Gas()->IsEmitting());
}

TEST_F(PipeValveTest,
       APressReleasedWithinHalfASecondTurnsNothingAndAHoldTurnsAboutEveryNinetyFiveHundredths) {
    EXPECT_TRUE(Hold(0.3f).empty());
    street.Seconds(1.0f);
    EXPECT_EQ(valve->Counter(), 0);

    // A turn takes 42 frames and the pause 15, so starts are 57 frames apart. The third begins at
    // frame 144 and ends near 186, after the release at 180; a fourth would need frame 201.
    const std::vector<int> starts = Hold(3.0f);
    ASSERT_EQ(starts.size(), 3u);
    const int expected[] = {30, 87, 144};  // 0.5, 1.45 and 2.4 s
    for (size_t i = 0; i < starts.size(); ++i) {
        EXPECT_NEAR(starts[i], expected[i], 2) << "turn " << i;
    }
    EXPECT_TRUE(valve->Turning()) << "the third turn goes on after the release";
    street.Seconds(1.5f);
    EXPECT_EQ(valve->Counter(), 3) << "the lifted finger lets that turn finish and starts no new one";
    EXPECT_FALSE(valve->Turning());
}

TEST_F(PipeValveTest, TheWheelThatCameOffDuringAHoldIsRemovedDespiteThePointerUpThatFollows) {
    clickable->PointerDown();
    int frames = 0;
    // The fifth held turn ends at about 0.5 + 4 * 0.95 + 0.7 = 5.0 s, or 300 frames; the limit of
    // 360 ends the loop if the valve never opens.
    while (opened == 0 && frames < 60 * 6) {
        street.Frame();
        ++frames;
    }
    ExpectOpen();
    clickable->PointerUp();  // cancels the hold loop, not the removal
    street.Seconds(9.9f);
    EXPECT_TRUE(WheelExists());
    street.Seconds(0.2f);
    EXPECT_FALSE(WheelExists());
}

TEST_F(PipeValveTest, TheValveOpensWithoutItsSoundsAndGas) {
    for (const char* name : {"SqueakSound", "GasLeakSound", "GasParticle"}) {
        engine::Object::Destroy(valve->GetTransform().Find(name)->GetGameObject());
    }
    street.Frame();
    TurnByTaps(5);
    ExpectOpen();
    valve->StopParticle();
    valve->StopAudio();
    street.Seconds(10.0f);
    EXPECT_FALSE(WheelExists());
}

TEST_F(PipeValveTest, AValveDestroyedDuringATurnCountsNothing) {
    Tap();
    street.Seconds(0.3f);
    engine::Object::Destroy(*pipe);
    // Runs past the 0.4 s left of the turn. The valve no longer exists, so only the fixture's own
    // count is read.
    street.Seconds(1.0f);
    EXPECT_EQ(opened, 0);
}

}  // namespace
}  // namespace game::Locations::Street::Pipe
