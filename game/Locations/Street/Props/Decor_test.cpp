/*
 * Drives spawned street props through simulated frames and checks what taps and effects do to
 * them. The tests share one pattern: spawn into a StreetScene, run two frames so the prop is set
 * up, act on it, advance time, then read the state back. Covered are the bounce's scales, the air
 * conditioner's switch, the street light's flicker, destruction during that flicker and the
 * hydrant's water.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/render/ParticleSystem.h"
#include "game/Locations/Street/Props/AirConditioner.h"
#include "game/Locations/Street/Props/Flower.h"
#include "game/Locations/Street/Props/Hydrant.h"
#include "game/Locations/Street/Props/StreetLight.h"
#include "game/Locations/Street/StreetScene_test.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Street::Props {
namespace {

using engine::Vector3;
using InteractableObjectsBase::StateType;
using Testing::StreetScene;

// Compares each axis within 0.001, as tweened floats need not land exactly on the target; `when`
// names the step in a failure message.
void ExpectScale(const engine::Transform& transform, const Vector3& expected, const char* when) {
    const Vector3 scale = transform.LocalScale();
    EXPECT_NEAR(scale.x, expected.x, 1e-3f) << when;
    EXPECT_NEAR(scale.y, expected.y, 1e-3f) << when;
    EXPECT_NEAR(scale.z, expected.z, 1e-3f) << when;
}

// Gives null when nothing lies at the path. The tests use the result without a check, so the paths
// must match the prefabs.
engine::GameObject* Find(engine::GameObject& root, const char* path) {
    engine::Transform* found = root.GetTransform().Find(path);
    return found ? &found->GetGameObject() : nullptr;
}

// Clicks the clickable directly, with no input or raycast involved. The object must have one on
// itself or below it.
void Tap(engine::GameObject& object) {
    object.GetComponentInChildren<Cat::PropsInteraction::ClickableObject>(true)->Click();
}

// The air conditioner, the flower and the hydrant, each at a scale that is not uniform: a tap squashes
// and stretches it through four 0.12 s steps back to exactly where it began, the depth of the first and
// third steps taken from the width; taps during the bounce are dropped (the air conditioner switches
// nothing then), and the next tap after it bounces again.
TEST(DecorTest, ABounceEndsAtItsScaleAndDropsTheTapsWithinIt) {
    for (const char* key : {"PF_Flower", "PF_Hydrant", "PF_AirConditioner"}) {
        SCOPED_TRACE(key);
        StreetScene scene;
        engine::GameObject& object = scene.Spawn(key, {0, 0, 1});
        // Three different factors let the checks tell depth from width. The scale has to be set
        // before the bounce starts up, because that is when the scale to return to is recorded.
        const Vector3 initial(1.0f, 2.0f, 3.0f);
        object.GetTransform().SetLocalScale(initial);
        scene.Frames(2);
        // Null for the flower and the hydrant, which skip the switch checks below.
        auto* conditioner = object.GetComponent<AirConditioner>();

        Tap(object);
        scene.Seconds(0.12f);
        ExpectScale(object.GetTransform(), {1.3f, 1.2f, 1.3f}, "first step: depth from the width");
        // This tap lands one step into a bounce of four. Were it accepted, the conditioner would
        // be on again and the scales that follow would belong to a restarted bounce.
        Tap(object);
        if (conditioner) {
            EXPECT_FALSE(conditioner->IsOn()) << "switched by the first tap only";
        }
        scene.Seconds(0.12f);
        ExpectScale(object.GetTransform(), {0.8f, 2.4f, 2.4f}, "second step scales the depth itself");
        scene.Seconds(0.12f);
        ExpectScale(object.GetTransform(), {1.1f, 1.8f, 1.1f}, "third step");
        scene.Seconds(0.12f);
        ExpectScale(object.GetTransform(), initial, "back where it began");

        Tap(object);
        if (conditioner) {
            EXPECT_TRUE(conditioner->IsOn()) << "a tap after the bounce switches it again";
        }
        scene.Seconds(0.12f);
        ExpectScale(object.GetTransform(), {1.3f, 1.2f, 1.3f}, "the next bounce");
    }
}

TEST(DecorTest, TheAirConditionersTapSwitchesItsAirFlow) {
    StreetScene scene;
    engine::GameObject& object = scene.Spawn("PF_AirConditioner", {0, 2, 1});
    scene.Frames(2);
    auto& conditioner = *object.GetComponent<AirConditioner>();
    auto& air = *Find(object, "AirFlow")->GetComponent<engine::ParticleSystem>();
    ASSERT_TRUE(conditioner.IsOn());
    EXPECT_TRUE(air.IsEmitting()) << "on from the start";
    // It starts on, so three accepted taps give off, on, off. The 0.5 s wait outlasts the bounce
    // of 4 x 0.12 = 0.48 s; with a shorter one the next tap would be dropped.
    for (const bool on : {false, true, false}) {
        Tap(object);
        EXPECT_EQ(conditioner.IsOn(), on);
        EXPECT_EQ(air.IsEmitting(), on);
        scene.Seconds(0.5f);
    }
}

// Spawns one street light per test and looks up the parts the tests watch. The pointers are
// borrowed from the spawned object and are of no use once it is destroyed.
class StreetLightTest : public ::testing::Test {
protected:
    StreetLightTest() {
        object = &scene.Spawn("PF_StreetLight", {0, 0, 1});
        scene.Frames(2);
        light = object->GetComponentInChildren<StreetLight>(true);
        container = Find(*object, "Head/Light");
        bulb = Find(*object, "Head/Light/BulbGlow");
    }

    StreetScene scene;
    engine::GameObject* object = nullptr;
    StreetLight* light = nullptr;
    engine::GameObject* container = nullptr;
    engine::GameObject* bulb = nullptr;
};

TEST_F(StreetLightTest, OffAtOnceWithoutAFlickerAndTheNextTapSwitchesItOnWithOne) {
    ASSERT_TRUE(light->IsLight());
    ASSERT_TRUE(container->ActiveSelf());
    Tap(*object);
    EXPECT_FALSE(light->IsLight());
    EXPECT_FALSE(container->ActiveSelf());
    EXPECT_FALSE(light->IsBlinking()) << "no flicker when it goes off";

    Tap(*object);
    EXPECT_TRUE(light->IsLight());
    EXPECT_TRUE(container->ActiveSelf());
    // The bulb's states, frame by frame, until the flicker ends: on, off, on, off, on.
    std::vector<bool> states{bulb->ActiveSelf()};
    // The cap of 50 frames keeps a flicker that fails to end from hanging the test.
    int frames = 0;
    while (light->IsBlinking() && frames < 50) {
        Tap(*object);  // dropped while it flickers
        scene.Frame();
        ++frames;
        // Only changes are recorded, so the list holds the order of states whatever number of
        // frames each one lasts.
        if (states.back() != bulb->ActiveSelf()) {
            states.push_back(bulb->ActiveSelf());
        }
    }
    EXPECT_EQ(states, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_TRUE(light->IsLight()) << "the taps during the flicker switched nothing";
    // The flicker must fill 0.105 s, less a small float margin, and may run over by at most four
    // frames, since it can only be seen to end on a whole frame.
    EXPECT_GE(frames * StreetScene::FRAME, 0.105f - 1e-4f);
    EXPECT_LE(frames * StreetScene::FRAME, 0.105f + 4 * StreetScene::FRAME);
}

TEST_F(StreetLightTest, ALightGoneDuringItsFlickerDoesNothingMore) {
    engine::LogCapture log;
    Tap(*object);
    Tap(*object);
    scene.Frame();
    ASSERT_TRUE(light->IsBlinking());
    // From here on only the log is read, as `light` and the other pointers belong to the destroyed
    // object. The 0.2 s wait runs past the 0.105 s the flicker would have taken.
    engine::Object::Destroy(*object);
    scene.Frame();
    scene.Seconds(0.2f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error) + log.Count(engine::LogLevel::Exception), 0u);
}

// The hydrant is also an emitter of water: a burning prop let go over it is put out (wet), a wet one is
// not taken.
TEST(DecorTest, TheHydrantsWaterTakesOnlyAPropItPutsOut) {
    StreetScene scene;
    auto& hydrant = scene.SpawnComponent<Hydrant>("PF_Hydrant", {0, 0, 1});
    auto& crate = scene.SpawnComponent<InteractableObjectsBase::StatableObject>("PF_Crate", {3, 0.2f, 0});
    scene.Frames(2);
    EXPECT_EQ(hydrant.GetEffectType(), InteractableObjectsBase::EffectType::Water);
    crate.SetState(StateType::Burning);
    ASSERT_TRUE(hydrant.IsInteractable(crate));
    hydrant.Interact(crate);
    // The crate's state is read after two more frames, not straight after the call.
    scene.Frames(2);
    EXPECT_EQ(crate.CurrentState(), StateType::Wet);
    EXPECT_FALSE(hydrant.IsInteractable(crate));
}

}  // namespace
}  // namespace game::Locations::Street::Props
