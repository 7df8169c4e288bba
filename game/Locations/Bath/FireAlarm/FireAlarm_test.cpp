/*
 * Runs the alarm prefab together with its hose, bells and a light, and checks the states, effects
 * and timings that two taps set off. The fixture binds a fake audio service and a fixed light
 * service in a child container beside the real state service, and Seconds moves the scene and the
 * fake siren forward together. Most checks begin with Raise, which taps the alarm up to SIGNAL,
 * then end the alarm by setting NOT_WORK on the service. A derived fixture adds the real events
 * listener, which ends the alarm by itself.
 */
#include "game/Locations/Bath/FireAlarm/FireAlarm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "game/Locations/Bath/FireAlarm/FireHose.h"
#include "game/Locations/Bath/Props/SoundBellProps.h"
#include "game/Locations/Bath/Testing_test.h"
#include "game/Player/CameraRelated/PropsInteraction/FireAlarmLightListener.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/Player/CatInteractionService/Interactions/FireAlarmInteraction.h"
#include "game/World/Events/FireAlarmEventsListener.h"
#include "game/World/GameLocations/FireAlarmStateService.h"

namespace game::Locations::Bath::FireAlarm {
namespace {

using GameLocations::FireAlarmState;

// Clips play for `clipLength` seconds of the frames it is told about; StopSound runs its callback only
// while the clip still plays, as the real service does.
class FakeAudio final : public Core::Services::Audio::IAudioService {
public:
    // One countdown serves whichever clip was played last, and playing again restarts it.
    void PlaySound(const std::string& name, float, bool, float, std::function<void()>) override {
        played.push_back(name);
        playingFor = clipLength;
    }
    void StopSound(const std::string& name, std::function<void()> callback) override {
        stopped.push_back(name);
        if (playingFor > 0) {
            // Cleared before the callback runs, so a callback that stops the clip again finds it
            // ended and is not called twice.
            playingFor = 0;
            if (callback) {
                callback();
            }
        }
    }
    // The fade time is ignored: the clip stops at once and lands in the same stopped list.
    void SmoothStopSound(const std::string& name, float, std::function<void()> callback) override {
        StopSound(name, std::move(callback));
    }
    // Held at zero, so a test can compare playingFor with 0 exactly once the clip has run out.
    void Advance(float seconds) { playingFor = std::max(0.0f, playingFor - seconds); }

    float clipLength = 14.0f;
    float playingFor = 0;
    std::vector<std::string> played;
    std::vector<std::string> stopped;
};

// Hands the alarm the bells, as the bathroom's placement of the alarm does.
class BellsField final : public engine::FieldVisitor {
public:
    explicit BellsField(std::vector<engine::Ref<Props::SoundBellProps>> bells) : _bells(std::move(bells)) {}
    // The visitor is offered the alarm's fields one after another and writes only to the one with
    // this name. The cast has to match the declared type of _bellProps, since the value arrives as
    // a bare void pointer.
    void Visit(std::string_view name, const engine::FieldType&, void* value) override {
        if (name == "_bellProps") {
            *static_cast<std::vector<engine::Ref<Props::SoundBellProps>>*>(value) = _bells;
        }
    }

private:
    std::vector<engine::Ref<Props::SoundBellProps>> _bells;
};

// Gives 1.2 for whatever location is asked about; the light test expects exactly this intensity
// once the alarm has ended.
class FixedLight final : public GameLocations::IDirectionLightService {
public:
    float GetLocationIntensity(GameLocations::LocationType) const override { return 1.2f; }
    float GetCurrentLocationIntensity() const override { return 1.2f; }
};

class FireAlarmTest : public ::testing::Test {
protected:
    // With realListener false no events listener is bound, so a water shot is merely counted and
    // the test ends the alarm itself. With true the listener and the interactions it needs join
    // the container before it starts.
    explicit FireAlarmTest(bool realListener = false) {
        scope = scene.bath->CreateChild();
        scope->Bind<Core::Services::Audio::IAudioService>().FromInstance(
            std::static_pointer_cast<Core::Services::Audio::IAudioService>(audio));
        scope->Bind<GameLocations::IDirectionLightService>().FromInstance(
            std::static_pointer_cast<GameLocations::IDirectionLightService>(lights));
        scope
            ->BindInterfacesAndSelfTo<GameLocations::FireAlarmStateService,
                                      GameLocations::IFireAlarmStateService>()
            .AsSingle();
        if (realListener) {
            // The interactions resolve their services from the container of the interaction service.
            scope->Install<CatInteractionService::CatInteractionInstaller>();
            // Nothing in the fixture resolves the listener, so it is marked NonLazy to be created
            // without being asked for.
            scope->BindInterfacesAndSelfTo<Events::Listeners::Game::FireAlarmEventsListener>()
                .AsSingle()
                .NonLazy();
        }
        scope->Start();
        state = scope->Resolve<GameLocations::IFireAlarmStateService>();
        state->WaterShot().Add([this] { ++shots; });

        lightObject = &engine::GameObject::Create("AlarmTestLight");
        lightObject->GetTransform().SetEulerAngles({40, 30, 0});
        light = &lightObject->AddComponent<engine::Light>();
        listener = &scope->InstantiateComponent<CameraRelated::PropsInteraction::FireAlarmLightListener>(
            *lightObject);

        engine::InstantiateParams params;
        params.position = {-2.4f, 1.55f, 2.34f};
        root = &scene.game.cat.assets.Instantiate(scene.game.cat.assets.LoadTemplate("PF_FireAlarm"), params,
                                                  scope.get());
        bells = &scene.game.cat.assets.Instantiate(scene.game.cat.assets.LoadTemplate("PF_BathBells"), {},
                                                   scope.get());
        alarm = root->GetComponentInChildren<FireAlarm>(true);
        // The alarm and the bells come from separate prefabs, so the alarm's list is filled by
        // visiting its fields. This happens before the first tap, and the list is not read until
        // SIGNAL.
        BellsField wiring({engine::Ref<Props::SoundBellProps>(bells->GetComponent<Props::SoundBellProps>())});
        alarm->Fields(wiring);
        hose = root->GetComponentInChildren<FireHose>(true);
        // Taken before any alarm can turn the light; the light test measures its turn against
        // this.
        startRotation = lightObject->GetTransform().Rotation();
        Seconds(0.1f);
    }
    // The objects go while the container, the audio and the scene still exist, because the alarm's
    // OnDestroy still sets the state and stops the siren through them.
    ~FireAlarmTest() override {
        engine::GameObject::Destroy(*lightObject);
        engine::GameObject::Destroy(*root);
        engine::GameObject::Destroy(*bells);
        scene.Frames(1);
    }

    void Seconds(float seconds) {
        // Rounded to the nearest whole frame, so a quotient that falls just short of a whole
        // number does not lose one. At 60 frames a second, 0.42 s would be 25.2 and so 25 frames.
        const int frames = static_cast<int>(std::lround(seconds / Cat::Testing::CatTestScene::FRAME));
        for (int i = 0; i < frames; ++i) {
            scene.Frames(1);
            audio->Advance(Cat::Testing::CatTestScene::FRAME);
        }
    }
    void Tap() { Find("Alarm").GetComponent<Cat::PropsInteraction::ClickableObject>()->Click(); }
    FireAlarmState State() const { return state->CurrentFireAlarmState().Value(); }
    engine::GameObject& Find(const std::string& path) const {
        return root->GetTransform().Find(path)->GetGameObject();
    }
    float X(const std::string& path) const { return Find(path).GetTransform().Position().x; }
    bool LampsOn() const {
        return Find("Alarm/LampLeft/Glow").GetComponent<engine::Animator>()->Enabled() &&
               Find("Alarm/LampRight/Glow").GetComponent<engine::Animator>()->Enabled();
    }
    // Not the opposite of LampsOn: with a single lamp lit both are false, so either check fails.
    // BellsPlaying and BellsStopped are paired in the same way.
    bool LampsOff() const {
        return !Find("Alarm/LampLeft/Glow").GetComponent<engine::Animator>()->Enabled() &&
               !Find("Alarm/LampRight/Glow").GetComponent<engine::Animator>()->Enabled();
    }
    bool Sparkles(const std::string& bell) const {
        return bells->GetTransform()
            .Find(bell + "/Sparkles")
            ->GetGameObject()
            .GetComponent<engine::ParticleSystem>()
            ->IsPlaying();
    }
    bool BellsPlaying() const { return Sparkles("BellLeft") && Sparkles("BellRight"); }
    bool BellsStopped() const { return !Sparkles("BellLeft") && !Sparkles("BellRight"); }
    // Both taps, the second once the case is open; ends at SIGNAL.
    void Raise() {
        Tap();
        // Longer than the 1 s turn of the case, so the second tap finds it open; the 0.42 s below
        // likewise just covers the button's 0.4 s.
        Seconds(1.1f);
        Tap();
        Seconds(0.42f);
        // A failed ASSERT returns from this function only, and the calling test goes on.
        ASSERT_EQ(State(), FireAlarmState::SIGNAL);
    }
    bool HoseOut() const { return Find("HoseCabinet/Hose").ActiveSelf(); }
    // In (-180, 180].
    float DoorY() const {
        // A local yaw of 300 reads as -60, the value expected of the open door.
        return std::remainder(Find("HoseCabinet/Door").GetTransform().LocalEulerAngles().y, 360.0f);
    }

    // Declared first and therefore destroyed last, after the container that was created as a child
    // of its own.
    Testing::BathScene scene;
    std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>();
    std::shared_ptr<FixedLight> lights = std::make_shared<FixedLight>();
    std::shared_ptr<engine::DiContainer> scope;
    std::shared_ptr<GameLocations::IFireAlarmStateService> state;
    engine::GameObject* lightObject = nullptr;
    engine::Light* light = nullptr;
    CameraRelated::PropsInteraction::FireAlarmLightListener* listener = nullptr;
    engine::GameObject* root = nullptr;
    engine::GameObject* bells = nullptr;
    FireAlarm* alarm = nullptr;
    FireHose* hose = nullptr;
    engine::Quaternion startRotation;
    int shots = 0;
};

// One row of the tap table: the taps with their timing, and the state they should lead to.
struct TapCase {
    const char* name;
    // Seconds to wait before each tap; then the state expected `check` seconds after the last tap.
    std::vector<float> waitsBeforeTaps;
    float check;
    FireAlarmState expected;
};

class FireAlarmTapTest : public FireAlarmTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(FireAlarmTapTest, TapsMoveTheAlarmThroughItsStates) {
    const TapCase& c = GetParam();
    EXPECT_EQ(State(), FireAlarmState::CLOSED);
    for (float wait : c.waitsBeforeTaps) {
        // Each wait counts from the previous tap, so {0, 1.1} taps at once and again 1.1 s later.
        Seconds(wait);
        Tap();
    }
    Seconds(c.check);
    EXPECT_EQ(State(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FireAlarmTapTest,
    ::testing::Values(
        TapCase{"FirstTapOpensTheCase", {0}, 0.02f, FireAlarmState::OPENED},
        TapCase{"CaseOpenStaysOpened", {0}, 3.0f, FireAlarmState::OPENED},
        TapCase{"ButtonStillMoving", {0, 1.1f}, 0.3f, FireAlarmState::OPENED},
        TapCase{"ButtonInSignals", {0, 1.1f}, 0.44f, FireAlarmState::SIGNAL},
        // The second tap while the case opens: the button waits for the case (1 s), then moves 0.4 s.
        TapCase{"EarlyPressWaitsForTheCase", {0, 0.2f}, 1.1f, FireAlarmState::OPENED},
        TapCase{"EarlyPressSignalsAfterTheCase", {0, 0.2f}, 1.26f, FireAlarmState::SIGNAL},
        TapCase{"TapsDuringTheSignalDoNothing", {0, 1.1f, 0.5f, 0.1f}, 0.5f, FireAlarmState::SIGNAL}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(FireAlarmTest, SignalRunsTheEffectsAndTheHoseShootsWater2Point1SecondsLater) {
    const float cabinetX = hose->GetTransform().Position().x;
    EXPECT_FALSE(HoseOut());
    EXPECT_TRUE(LampsOff());
    Raise();
    EXPECT_TRUE(LampsOn());
    EXPECT_TRUE(BellsPlaying());
    EXPECT_EQ(audio->played, std::vector<std::string>{"FireAlarm"});
    EXPECT_EQ(light->GetColor(), engine::Color(1, 0, 0, 1)) << "the alarm colour";

    // Counted from SIGNAL, which came just before Raise returned. This look and the one 0.2 s
    // later, at 1.95 and 2.15 s, fall on either side of the shot at 2.1 s.
    Seconds(1.95f);
    EXPECT_EQ(shots, 0);
    EXPECT_TRUE(HoseOut());
    EXPECT_NEAR(DoorY(), -60, 0.5f) << "open";
    Seconds(0.2f);
    EXPECT_EQ(shots, 1);
    EXPECT_NEAR(X("HoseCabinet/Hose"), X("HoseCabinet/HoseFinish"), 1e-3f);
    EXPECT_TRUE(Find("HoseCabinet/Hose/Nozzle/Water").GetComponent<engine::ParticleSystem>()->IsPlaying());

    // The fire-alarm interaction ends the alarm: the hose slides back and hides, the door closes.
    state->SetFireAlarmState(FireAlarmState::NOT_WORK);
    EXPECT_TRUE(LampsOff());
    // Exactly one entry: StopSignal sets NOT_WORK itself, and that must not make it run again.
    EXPECT_EQ(audio->stopped, std::vector<std::string>{"FireAlarm"});
    // By 1.55 s the hose has to be back and hidden; the door gets until 2.2 s to close.
    Seconds(1.55f);
    EXPECT_TRUE(BellsStopped());
    EXPECT_FALSE(HoseOut());
    EXPECT_NEAR(X("HoseCabinet/Hose"), cabinetX, 1e-3f);
    Seconds(0.65f);
    EXPECT_NEAR(DoorY(), 0, 0.5f);
    EXPECT_EQ(shots, 1);

    Tap();
    Seconds(1.5f);
    EXPECT_EQ(State(), FireAlarmState::NOT_WORK) << "out of use until the location changes";
}

TEST_F(FireAlarmTest, NotWorkBeforeTheHoseIsOutReturnsItFromWhereItIsWithoutAShot) {
    const float cabinetX = hose->GetTransform().Position().x;
    Raise();
    Seconds(1.2f);  // the door is open, the hose half out
    ASSERT_TRUE(HoseOut());
    const float halfway = X("HoseCabinet/Hose");
    // The margins of 0.05 at both ends show that the hose is really under way, neither still at
    // the cabinet nor already at its finish.
    EXPECT_GT(halfway, cabinetX + 0.05f);
    EXPECT_LT(halfway, X("HoseCabinet/HoseFinish") - 0.05f);

    state->SetFireAlarmState(FireAlarmState::NOT_WORK);
    Seconds(0.1f);
    EXPECT_LT(X("HoseCabinet/Hose"), halfway) << "back from where it was";
    // Well beyond the 2.1 s at which the shot would have come, so one left pending would be
    // counted.
    Seconds(5.0f);
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(HoseOut());
    EXPECT_NEAR(X("HoseCabinet/Hose"), cabinetX, 1e-3f);
    EXPECT_NEAR(DoorY(), 0, 0.5f);
}

TEST_F(FireAlarmTest, NotWorkStopsLampsAndBellsEvenWhenTheClipHasEnded) {
    // The clip is over long before the 3 s wait ends. StopSound then runs no callback, so the
    // lamps and bells go off only if the alarm stops them itself.
    audio->clipLength = 1.0f;
    Raise();
    Seconds(3.0f);
    ASSERT_EQ(audio->playingFor, 0) << "the clip ended before the alarm";
    EXPECT_TRUE(LampsOn());
    state->SetFireAlarmState(FireAlarmState::NOT_WORK);
    EXPECT_TRUE(LampsOff());
    Seconds(1.0f);  // the live sparkles fade
    EXPECT_TRUE(BellsStopped());
}

TEST_F(FireAlarmTest, TheLightPulsesAndTurnsWhileSignallingAndIsBackAfterwards) {
    // Different from the service's 1.2, so the final checks tell a return to the location's
    // intensity from a return to the light's earlier one.
    light->SetIntensity(0.7f);
    Raise();
    Seconds(0.6f);
    EXPECT_LT(light->Intensity(), 1.2f);
    Seconds(1.4f);
    EXPECT_GT(light->Intensity(), 0.25f);
    // A quaternion and its negative are the same rotation, hence the absolute value. A dot product
    // of 0.9999 is the cosine of half the angle, about 0.8 degrees, so the light must have turned
    // by more than roughly 1.6 degrees.
    EXPECT_LT(std::abs(engine::Quaternion::Dot(lightObject->GetTransform().Rotation(), startRotation)),
              0.9999f)
        << "turning";
    Seconds(0.6f);
    EXPECT_GT(light->Intensity(), 0.25f) << "each pulse starts again from the location's intensity";

    state->SetFireAlarmState(FireAlarmState::NOT_WORK);
    EXPECT_FLOAT_EQ(light->Intensity(), 1.2f);
    EXPECT_EQ(light->GetColor(), engine::Color(1, 1, 1, 1));
    EXPECT_GT(std::abs(engine::Quaternion::Dot(lightObject->GetTransform().Rotation(), startRotation)),
              0.9999f);
    // Looks again a second later, because a tween still running would have moved the intensity or
    // the rotation by then.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(light->Intensity(), 1.2f) << "no tween left running";
    EXPECT_GT(std::abs(engine::Quaternion::Dot(lightObject->GetTransform().Rotation(), startRotation)),
              0.9999f);
}

TEST_F(FireAlarmTest, ALocationChangeMakesTheAlarmWorkAgain) {
    Raise();
    state->SetFireAlarmState(FireAlarmState::NOT_WORK);
    Seconds(4.0f);
    // Setting the location is what brings the state back to CLOSED. The second round uses the same
    // alarm object, so its click handler and subscription must have outlived NOT_WORK.
    scene.game.cat.location->Location.SetValue(GameLocations::LocationType::BATHROOM);
    EXPECT_EQ(State(), FireAlarmState::CLOSED);
    Tap();
    Seconds(1.1f);
    EXPECT_EQ(State(), FireAlarmState::OPENED);
    Tap();
    Seconds(0.5f);
    EXPECT_EQ(State(), FireAlarmState::SIGNAL);
    EXPECT_TRUE(LampsOn());
}

TEST_F(FireAlarmTest, DestroyingTheAlarmEndsItsSignal) {
    Raise();
    // Only the alarm's own child object goes. The hose sits under the cabinet and stays, so it
    // learns of the end through the shared state.
    engine::GameObject::Destroy(Find("Alarm"));
    scene.Frames(1);
    EXPECT_EQ(State(), FireAlarmState::NOT_WORK);
    EXPECT_EQ(audio->stopped, std::vector<std::string>{"FireAlarm"});
    Seconds(2.0f);
    EXPECT_EQ(shots, 0) << "the hose went back before its shot";
}

// The same scene with the real events listener bound.
class FireAlarmWithListenerTest : public FireAlarmTest {
protected:
    FireAlarmWithListenerTest() : FireAlarmTest(true) {}
};

TEST_F(FireAlarmWithListenerTest, TheWaterShotBlowsTheCatAwayAndEndsTheAlarm) {
    engine::Transform& cat = scene.game.cat.cat->GetTransform();
    const float startX = cat.Position().x;
    Raise();
    // Just past the shot at 2.1 s after SIGNAL.
    Seconds(2.2f);
    ASSERT_EQ(shots, 1);
    Seconds(1.5f);
    EXPECT_GT(cat.Position().x, startX + 0.5f) << "blown to the right";
    // The alarm goes on signalling while the cat is being blown away; the state turns only later.
    EXPECT_EQ(State(), FireAlarmState::SIGNAL);
    Seconds(4.0f);
    // No line of this test sets the state, so the change comes from the listener's handling of the
    // shot.
    EXPECT_EQ(State(), FireAlarmState::NOT_WORK);
    EXPECT_TRUE(LampsOff());
    EXPECT_EQ(light->GetColor(), engine::Color(1, 1, 1, 1));
    Seconds(2.5f);
    EXPECT_FALSE(HoseOut());
}

}  // namespace
}  // namespace game::Locations::Bath::FireAlarm
