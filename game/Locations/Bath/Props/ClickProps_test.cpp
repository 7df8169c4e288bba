/*
 * Taps the bathroom's clickable props, spawned from their templates, and reads their state after
 * short stretches of simulated time. Props made by Spawn live in a child container whose audio
 * service is HeldAudio, so a test ends a clip by hand through End. Angles are compared by the
 * shorter way round, as Euler values wrap at 360 degrees.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/Locations/Bath/Closet/BathCloset.h"
#include "game/Locations/Bath/Closet/BathClosetWithToiletPapers.h"
#include "game/Locations/Bath/Props/HandDryer.h"
#include "game/Locations/Bath/Props/Sink.h"
#include "game/Locations/Bath/Props/SoundBellProps.h"
#include "game/Locations/Bath/Testing_test.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Bath::Props {
namespace {

using InteractableObjectsBase::StateType;

// Clips end when the test says so: PlaySound keeps the callback.
class HeldAudio final : public Core::Services::Audio::IAudioService {
public:
    void PlaySound(const std::string& name, float, bool, float, std::function<void()> callback) override {
        played.push_back(name);
        // One callback is held at a time: a second sound replaces the first one's.
        pending = std::move(callback);
    }
    // Stopping neither drops nor calls the held callback, so End stays the sole way a clip
    // finishes.
    void StopSound(const std::string&, std::function<void()>) override {}
    void SmoothStopSound(const std::string&, float, std::function<void()>) override {}
    void End() {
        // Cleared before the call, so a callback that starts another sound can leave its own in
        // `pending`. The explicit null is needed because a moved-from std::function has an
        // unspecified state.
        auto callback = std::move(pending);
        pending = nullptr;
        if (callback) {
            callback();
        }
    }
    std::vector<std::string> played;
    std::function<void()> pending;
};

class ClickPropsTest : public ::testing::Test {
protected:
    // `audio` is set by its member initialiser before this body runs. Binding it in a child leaves
    // the bath container's own bindings as they were.
    ClickPropsTest() {
        scope = scene.bath->CreateChild();
        scope->Bind<Core::Services::Audio::IAudioService>().FromInstance(
            std::static_pointer_cast<Core::Services::Audio::IAudioService>(audio));
        scope->Start();
    }
    // Passing `scope` is what gives the prop the held audio.
    engine::GameObject& Spawn(const std::string& key, const engine::Vector3& at) {
        engine::InstantiateParams params;
        params.position = at;
        return scene.game.cat.assets.Instantiate(scene.game.cat.assets.LoadTemplate(key), params,
                                                 scope.get());
    }
    // The path must name an existing child, as the result of the lookup is used unchecked.
    static engine::GameObject& Find(engine::GameObject& root, const std::string& path) {
        return root.GetTransform().Find(path)->GetGameObject();
    }
    static void Tap(engine::GameObject& root, const std::string& path) {
        Find(root, path).GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    }

    Testing::BathScene scene;
    std::shared_ptr<HeldAudio> audio = std::make_shared<HeldAudio>();
    // Declared last, so it lets go of its container before `audio` and `scene` are destroyed.
    std::shared_ptr<engine::DiContainer> scope;
};

// The shorter way round between two angles, from 0 to 180: 350 and 10 differ by 340, which gives
// 20.
float AngleBetween(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

// The sink starts off: its water is not running and a burning prop is refused; a tap turns both valves
// (each by 100 to 180 degrees) and runs the water, which puts the prop out; a second tap turns them the
// other way and stops it.
TEST_F(ClickPropsTest, TheSinkRefusesPropsUntilTappedAndItsValvesTurnBothWays) {
    engine::GameObject& root = Spawn("PF_BathSink", {-1.5f, 0.8f, 2.2f});
    auto& crate = scene.Prop("PF_Crate", {3, 0.2f, 0});
    scene.Frames(2);
    auto* sink = root.GetComponent<Sink>();
    auto* water = Find(root, "Faucet/Water").GetComponent<engine::ParticleSystem>();
    const float hot = Find(root, "ValveHot").GetTransform().EulerAngles().y;
    const float cold = Find(root, "ValveCold").GetTransform().EulerAngles().y;
    crate.SetState(StateType::Burning);
    EXPECT_EQ(sink->GetEffectType(), InteractableObjectsBase::EffectType::Water);
    EXPECT_FALSE(sink->IsInteractable(crate)) << "off at start";
    EXPECT_FALSE(water->IsPlaying());

    Tap(root, "Faucet");
    scene.Seconds(0.3f);
    EXPECT_TRUE(water->IsPlaying());
    ASSERT_TRUE(sink->IsInteractable(crate));
    const float hotTurned = AngleBetween(Find(root, "ValveHot").GetTransform().EulerAngles().y, hot);
    const float coldTurned = AngleBetween(Find(root, "ValveCold").GetTransform().EulerAngles().y, cold);
    // 99 is the least turn of 100 degrees less one degree of slack.
    EXPECT_GE(hotTurned, 99.0f);
    EXPECT_LE(hotTurned, 180.5f);
    EXPECT_GE(coldTurned, 99.0f);
    EXPECT_LE(coldTurned, 180.5f);
    sink->Interact(crate);
    scene.Frames(2);
    EXPECT_EQ(crate.CurrentState(), StateType::Wet);

    Tap(root, "Faucet");
    scene.Seconds(0.3f);
    EXPECT_FALSE(water->IsEmitting());
    // Burning again, as at the first refusal, so this refusal comes from the stopped water and not
    // from the wet state.
    crate.SetState(StateType::Burning);
    EXPECT_FALSE(sink->IsInteractable(crate));
    // Both turns lie between 100 and 180 degrees, so the rest is at most 80: 180 one way and 100
    // back leaves 80, with 0.5 of slack.
    EXPECT_LE(AngleBetween(Find(root, "ValveHot").GetTransform().EulerAngles().y, hot), 80.5f)
        << "back near where it began, not exactly";
}

TEST_F(ClickPropsTest, TheHandDryerBlowsWindWhileOnAndPunchesBackToItsScale) {
    engine::GameObject& root = Spawn("PF_HandDryer", {-0.6f, 1.55f, 2.28f});
    scene.Frames(2);
    auto* dryer = root.GetComponent<HandDryer>();
    auto* air = Find(root, "Nozzle/Air").GetComponent<engine::ParticleSystem>();
    EXPECT_EQ(dryer->GetEffectType(), InteractableObjectsBase::EffectType::Wind);
    EXPECT_FALSE(dryer->IsActive());
    root.GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    // Early enough to catch the punch; 0.3 s later, at 0.4 s, the scale has settled.
    scene.Seconds(0.1f);
    EXPECT_TRUE(dryer->IsActive());
    EXPECT_TRUE(air->IsEmitting());
    // The scale may lie on either side of 1 at this moment, so the size of the change is checked,
    // not its sign.
    EXPECT_GT(std::abs(root.GetTransform().LocalScale().x - 1.0f), 1e-3f) << "punching";
    scene.Seconds(0.3f);
    EXPECT_NEAR(root.GetTransform().LocalScale().x, 1.0f, 1e-3f);
    root.GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    scene.Seconds(0.1f);
    EXPECT_FALSE(dryer->IsActive());
    EXPECT_FALSE(air->IsEmitting());
}

// While the clip plays the bells ignore taps; its end stops their swing and sparkles, and the next tap rings
// them again.
TEST_F(ClickPropsTest, BellsIgnoreTapsWhileRingingAndRingAgainOnceTheClipHasEnded) {
    engine::GameObject& root = Spawn("PF_BathBells", {0.5f, 2.75f, 2.3f});
    scene.Frames(2);
    auto animator = [&](const char* bell) {
        return Find(root, std::string(bell) + "/Swing").GetComponent<engine::Animator>();
    };
    auto sparkles = [&](const char* bell) {
        return Find(root, std::string(bell) + "/Sparkles").GetComponent<engine::ParticleSystem>();
    };
    auto* bells = root.GetComponent<SoundBellProps>();
    EXPECT_FALSE(animator("BellLeft")->Enabled());

    root.GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    scene.Frames(2);
    EXPECT_EQ(audio->played, std::vector<std::string>{"Bell"});
    EXPECT_TRUE(bells->IsRinging());
    EXPECT_TRUE(animator("BellLeft")->Enabled() && animator("BellRight")->Enabled());
    EXPECT_TRUE(sparkles("BellLeft")->IsEmitting() && sparkles("BellRight")->IsEmitting());
    // The first clip is still pending in HeldAudio, as End has not been called.
    root.GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    EXPECT_EQ(audio->played.size(), 1u) << "ignored while ringing";

    // Runs the bells' callback at once, so no frame is needed before the checks.
    audio->End();
    EXPECT_FALSE(animator("BellLeft")->Enabled() || animator("BellRight")->Enabled());
    EXPECT_FALSE(sparkles("BellLeft")->IsEmitting() || sparkles("BellRight")->IsEmitting());
    root.GetComponent<Cat::PropsInteraction::ClickableObject>()->Click();
    EXPECT_EQ(audio->played.size(), 2u) << "rings again";

    // The clip may end after the bells are gone.
    engine::Object::Destroy(root);
    scene.Frames(1);
    // The callback is still held from the second ring; running it must not reach into the
    // destroyed bells.
    audio->End();
}

// Both closets: the first tap swings the door open in its duration, the second swings it shut.
TEST_F(ClickPropsTest, ClosetDoorsOpenOnTheFirstTapAndCloseOnTheSecond) {
    for (const char* key : {"PF_BathCloset", "PF_PaperCloset"}) {
        SCOPED_TRACE(key);
        engine::GameObject& root = Spawn(key, {6.75f, 0, 2.15f});
        scene.Frames(2);
        engine::Transform& hinge = Find(root, "Hinge").GetTransform();
        const engine::Vector3 closed = hinge.LocalEulerAngles();
        auto* closet = root.GetComponent<Closet::BathCloset>();
        Tap(root, "Hinge");
        // 0.2 s falls inside the swing: IsOpen is already true while the hinge is still turning.
        scene.Seconds(0.2f);
        EXPECT_TRUE(closet->IsOpen());
        EXPECT_GT(AngleBetween(hinge.LocalEulerAngles().y, closed.y), 5.0f) << "on its way";
        // 0.5 s after the tap the door has reached its full 110 degrees.
        scene.Seconds(0.3f);
        EXPECT_NEAR(AngleBetween(hinge.LocalEulerAngles().y, closed.y), 110.0f, 0.5f);
        Tap(root, "Hinge");
        scene.Seconds(0.5f);
        EXPECT_FALSE(closet->IsOpen());
        EXPECT_NEAR(AngleBetween(hinge.LocalEulerAngles().y, closed.y), 0.0f, 0.5f);
        // Both closets are spawned at the same place, so the first goes before the second comes.
        engine::Object::Destroy(root);
        scene.Frames(1);
    }
}

// The paper closet spills its five rolls (toilet paper, pushed toward the room) at its first opening only,
// even once they are gone; they go with the closet, and a new closet spills five again.
TEST_F(ClickPropsTest, ThePaperClosetsRollsAreMadeOncePerLifeAndDestroyedWithIt) {
    // A pointer, because a second closet takes its place further down.
    engine::GameObject* root = &Spawn("PF_PaperCloset", {6.75f, 0, 2.15f});
    scene.Frames(2);
    auto* closet = root->GetComponent<Closet::BathClosetWithToiletPapers>();
    Tap(*root, "Hinge");
    scene.Frames(3);
    // Copied out of the closet, so the rolls can still be checked once it is destroyed.
    std::vector<engine::Ref<engine::GameObject>> rolls = closet->ToiletPapers();
    ASSERT_EQ(rolls.size(), 5u);
    for (const auto& roll : rolls) {
        auto* paper = roll->GetComponent<InteractableObjectsBase::StatableObject>();
        ASSERT_NE(paper, nullptr);
        EXPECT_EQ(paper->GetObjectType(), InteractableObjectsBase::ObjectType::ToiletPaper);
        EXPECT_LT(roll->GetComponent<engine::Rigidbody>()->Velocity().z, 0.0f) << "pushed along world -z";
    }
    // Two rolls are removed so that a closet which refills its stock would have a reason to.
    engine::Object::Destroy(*rolls[0]);
    engine::Object::Destroy(*rolls[1]);
    scene.Frames(1);
    // The closet is open from the first tap, so this one shuts it and the next opens it a second
    // time.
    Tap(*root, "Hinge");
    scene.Seconds(0.5f);
    Tap(*root, "Hinge");
    scene.Seconds(0.5f);
    // Five entries although two rolls are gone: the list keeps their places, and added rolls would
    // make it longer.
    EXPECT_EQ(closet->ToiletPapers().size(), 5u) << "no new rolls at the second opening";

    engine::Object::Destroy(*root);
    scene.Frames(1);
    // The two rolls destroyed by hand read as false too; the other three show that the closet took
    // them along.
    for (const auto& roll : rolls) {
        EXPECT_FALSE(roll) << "gone with the closet";
    }

    root = &Spawn("PF_PaperCloset", {6.75f, 0, 2.15f});
    scene.Frames(2);
    Tap(*root, "Hinge");
    scene.Frames(1);
    EXPECT_EQ(root->GetComponent<Closet::BathClosetWithToiletPapers>()->ToiletPapers().size(), 5u);
}

}  // namespace
}  // namespace game::Locations::Bath::Props
