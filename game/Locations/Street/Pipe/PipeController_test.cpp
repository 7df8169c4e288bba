/*
 * Drives the pipe through events and checks what it leaves behind: the interaction count, the
 * saved text, active objects, flames and body velocities. Each test starts with a freshly built
 * pipe whose Start has had a frame to run. Saved data and remote values are read only at start, so
 * tests that change them call Rebuild() afterwards. The fixed clock lets end times be compared
 * tick for tick.
 */
#include "game/Locations/Street/Pipe/PipeController.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/DateTime.h"
#include "engine/core/FakeClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Locations/Street/Pipe/PipeTrigger.h"
#include "game/Locations/Street/Pipe/PipeValve.h"
#include "game/Locations/Street/Pipe/Testing_test.h"
#include "game/Player/Cat/Cat.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Street::Pipe {
namespace {

using engine::Vector3;

// The shipped pipe in a street whose local clock stands still.
class PipeControllerTest : public ::testing::Test {
protected:
    PipeControllerTest() { Build(); }

    // The frame lets the controller start, so that it already listens to the valve or shows its
    // rest when the test continues.
    void Build() {
        pipe = &gas.Spawn();
        controller = pipe->GetComponent<PipeController>();
        street().Frame();
    }
    // Simulates a new load of the street: the pipe is replaced, while the save and the remote
    // values in `gas` are kept. The frame in between lets the destruction finish before the next
    // pipe appears.
    void Rebuild() {
        engine::Object::Destroy(*pipe);
        street().Frame();
        Build();
    }
    Props::Testing::StreetProps& street() { return gas.street; }
    engine::Transform& Find(const char* path) { return *pipe->GetTransform().Find(path); }
    PipeValve& Valve() { return *Find("Valve").GetGameObject().GetComponent<PipeValve>(); }
    engine::GameObject& Volume() { return Find("GasVolume").GetGameObject(); }
    engine::ParticleSystem& Flames() {
        return *Find("Flames_0").GetGameObject().GetComponent<engine::ParticleSystem>();
    }
    // Raises the valve's event directly, so no test depends on how the valve is turned.
    void OpenValve() {
        Valve().Opened().Raise();
        street().Frame();
    }
    // A firecracker going off at `offset` from the gas volume.
    void Blast(const Vector3& offset) {
        street().weapons->WeaponBlastAction().Raise(Volume().GetTransform().Position() + offset);
    }
    std::string Saved() {
        return street().saving->GetPackage<std::string>(PipeController::PIPE_RESET_KEY, "")->Item();
    }

    // Members are built in declaration order: the clock must exist before the override takes it,
    // and the override comes before the street. At ten million ticks a second, the offset puts the
    // time 100,000 seconds after the epoch.
    std::shared_ptr<engine::FakeClock> clock = std::make_shared<engine::FakeClock>(
        engine::DateTime(engine::DateTime::UnixEpochTicks + 1'000'000'000'000));
    engine::ClockOverride clockOverride{clock};
    Testing::GasPipe gas;
    engine::GameObject* pipe = nullptr;
    PipeController* controller = nullptr;
};

TEST_F(PipeControllerTest, BeforeTheValveOpensNothingIgnitesAndAfterwardsAFirecrackerWithinThreeUnitsDoes) {
    ASSERT_TRUE(controller->Started());
    EXPECT_FALSE(Volume().ActiveSelf());
    // A blast at the very centre rules out distance as the reason that nothing happens while the
    // valve is closed.
    Blast({0, 0, 0});
    street().Frame();
    EXPECT_EQ(street().interactions->started, 0);
    EXPECT_TRUE(Saved().empty());

    OpenValve();
    EXPECT_TRUE(Volume().ActiveSelf());
    // Tests both sides of the radius: 3.01 must fail and exactly 3.0 must ignite, so the limit is
    // inclusive. The second blast lies along y, which shows that height counts as well.
    Blast({3.01f, 0, 0});
    street().Frame();
    EXPECT_EQ(street().interactions->started, 0) << "3.01 away";
    Blast({0, 3.0f, 0});
    street().Frame();
    EXPECT_EQ(street().interactions->started, 1) << "exactly 3.0 away";
    EXPECT_FALSE(Volume().ActiveSelf());
    // The trigger is inactive and unsubscribed by now, so even a central blast must leave the
    // count at 1.
    Blast({0, 0, 0});
    street().Frame();
    EXPECT_EQ(street().interactions->started, 1) << "it explodes once";
}

TEST_F(PipeControllerTest, TheExplosionMovesThePathToTheCatSavesTheRestAndLightsTheFlamesTwoSecondsLater) {
    // An x away from zero shows whether the path really follows the cat.
    gas.cat->cat->GetTransform().SetPosition({4.5f, 0, 0});
    auto* sound = Find("ExplodeSound").GetGameObject().GetComponent<engine::AudioSource>();
    ASSERT_TRUE(sound->Clip()) << "the template names its clip";
    EXPECT_EQ(sound->Clip()->Name(), "GasPipeExplosion");
    EXPECT_GT(sound->Clip()->Length(), 1.0f) << "the shipped clip, not the stand-in tone";
    OpenValve();
    Blast({0, 0, 0});
    street().Frame();
    EXPECT_EQ(street().interactions->started, 1);
    EXPECT_TRUE(sound->IsPlaying());
    const Vector3 path = Find("ExplosionPath").Position();
    EXPECT_FLOAT_EQ(path.x, 4.5f);
    EXPECT_FLOAT_EQ(path.z, pipe->GetTransform().Position().z - 2.1f) << "its own z kept";
    // Ten minutes differs from the controller's one-minute fallback, so this also proves that the
    // configured value was used.
    const std::int64_t end = engine::DateTime::Now().AddMinutes(10).Ticks();
    EXPECT_EQ(Saved(), std::to_string(end));
    // The two waits enclose the delay of 2 seconds: dark at 1.9, burning at 2.1.
    street().Seconds(1.9f);
    EXPECT_FALSE(Flames().IsPlaying());
    street().Seconds(0.2f);
    EXPECT_TRUE(Flames().IsPlaying());
}

TEST_F(PipeControllerTest, APipeGoneDuringTheTwoSecondsLightsNoFlames) {
    OpenValve();
    Blast({0, 0, 0});
    street().Frame();
    street().Seconds(1.0f);
    // Destroys only the component, so the flames object survives and can still be checked. The
    // waits add up to 2.5 seconds, beyond the delay.
    engine::Object::Destroy(*controller);
    street().Seconds(1.5f);
    EXPECT_FALSE(Flames().IsPlaying());
}

TEST_F(PipeControllerTest, PropsArePushedFromTheExplosionPointTheHarderTheFurtherTheyStand) {
    const Vector3 point = Find("ExplosionPoint").Position();
    engine::Rigidbody* near =
        street().Spawn("PF_Crate", point + Vector3(2, 0, 0)).GetComponent<engine::Rigidbody>();
    engine::Rigidbody* far =
        street().Spawn("PF_Crate", point + Vector3(-4, 0, 0)).GetComponent<engine::Rigidbody>();
    ASSERT_TRUE(near && far);
    // Held kinematic for the first frame so that the crates keep their exact distances, then
    // released because the blast must be able to move them.
    near->SetIsKinematic(true);
    far->SetIsKinematic(true);
    street().Frame();
    near->SetIsKinematic(false);
    far->SetIsKinematic(false);
    OpenValve();
    Blast({0, 0, 0});
    street().Frame();
    // Velocity times mass recovers the impulse whatever the crate weighs: 2 * 15 = 30 and -4 * 15
    // = -60. The sign shows that each crate is pushed away from the point.
    EXPECT_NEAR(near->Velocity().x * near->Mass(), 30.0f, 0.5f) << "2 units away";
    EXPECT_NEAR(far->Velocity().x * far->Mass(), -60.0f, 1.0f) << "4 units away";
}

TEST_F(PipeControllerTest, ABurningPropAlreadyInTheVolumeIgnitesTheGasAtTheNextPhysicsStep) {
    engine::GameObject& crate = street().Spawn("PF_Crate", Volume().GetTransform().Position());
    // Kinematic, so that the crate stays inside the volume during the frames before the valve
    // opens.
    crate.GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    crate.GetComponent<InteractableObjectsBase::StatableObject>()->SetState(
        InteractableObjectsBase::StateType::Burning);
    // The burning crate gets several frames to ignite the gas, so the zero count shows that the
    // closed valve prevents it.
    street().Frames(3);
    EXPECT_EQ(street().interactions->started, 0) << "the valve is closed";
    OpenValve();
    street().Frame();
    EXPECT_EQ(street().interactions->started, 1);
}

TEST_F(PipeControllerTest, TheRestIsReadAtTheNextLoad) {
    struct Case {
        const char* name;
        std::string saved;
        bool resting;
    };
    const std::int64_t now = engine::DateTime::Now().Ticks();
    // The first case is 600,000,000 ticks, or 60 seconds, ahead. The next two fix the boundary: a
    // rest lasts only while its end is strictly later than now.
    const Case cases[] = {
        {"a minute ahead", std::to_string(now + 600'000'000), true},
        {"an end equal to now", std::to_string(now), false},
        {"an end passed", std::to_string(now - 1), false},
        {"nothing", "", false},
        {"an empty record", "{}", false},
        {"not a whole number", "12ab", false},
    };
    for (const Case& c : cases) {
        // Must be written before Rebuild(), because the new pipe reads the value as it starts.
        street().saving->GetPackage<std::string>(PipeController::PIPE_RESET_KEY, "")->SetItem(c.saved);
        Rebuild();
        EXPECT_EQ(controller->OnCooldown(), c.resting) << c.name;
        EXPECT_EQ(Valve().GetGameObject().ActiveSelf(), !c.resting) << c.name;
        EXPECT_EQ(Find("Parts/Part_0").GetGameObject().ActiveSelf(), !c.resting) << c.name;
        EXPECT_EQ(Flames().IsPlaying(), c.resting) << c.name;
    }
}

TEST_F(PipeControllerTest, ARestOfZeroGivesAWholePipeAtTheNextLoad) {
    // Zero minutes saves an end equal to the standing clock, so the next load finds no rest,
    // although the explosion did save a time.
    gas.remote->values["streetPipeCooldown"] = "0";
    Rebuild();
    OpenValve();
    Blast({0, 0, 0});
    street().Frame();
    EXPECT_EQ(street().interactions->started, 1);
    Rebuild();
    EXPECT_FALSE(controller->OnCooldown());
    EXPECT_TRUE(Valve().GetGameObject().ActiveSelf());
}

TEST_F(PipeControllerTest, AnUndecodableCooldownGivesOneMinute) {
    // This text is not valid JSON, so parsing throws and the fallback applies.
    gas.remote->values["streetPipeCooldown"] = "ten";
    {
        // Created before Rebuild() to catch messages logged during start.
        engine::LogCapture log;
        Rebuild();
        EXPECT_DOUBLE_EQ(controller->ReloadTime(), 1.0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "Can't load reload time for pipe by key streetPipeCooldown with message: "));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Pipe reload time set to 1 minutes by default."));
    }
    // A valid fraction on the next load shows that the fallback does not stick and that minutes
    // need not be whole.
    gas.remote->values["streetPipeCooldown"] = "2.5";
    Rebuild();
    EXPECT_DOUBLE_EQ(controller->ReloadTime(), 2.5);
}

}  // namespace
}  // namespace game::Locations::Street::Pipe
