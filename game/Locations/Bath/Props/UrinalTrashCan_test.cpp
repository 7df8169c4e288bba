/*
 * Runs the urinal and the trash can inside a test bath scene and checks what a player's clicks and
 * props do to them. Clicks go through the same clickable child the game uses, time is moved on by
 * hand in frames or seconds, and results are read from the effect type, the spot's material and
 * the scene's recorded restore calls. The urinal tests destroy and respawn the prop within one
 * scene, so state kept by the restore service carries over to the next visit.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/Locations/Bath/Props/TrashCan.h"
#include "game/Locations/Bath/Props/Urinal.h"
#include "game/Locations/Bath/Testing_test.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Bath::Props {
namespace {

using InteractableObjectsBase::EffectType;
using InteractableObjectsBase::StatableObject;
using InteractableObjectsBase::StateType;

// The helpers work on whichever urinal was spawned last through root, so NewUrinal has to run
// before SpotAlpha or Flush.
class UrinalTest : public ::testing::Test {
protected:
    Urinal& NewUrinal() {
        root = &scene.Spawn("PF_Urinal", {0.5f, 0.9f, 2.3f});
        scene.Frames(2);
        return *root->GetComponent<Urinal>();
    }
    float SpotAlpha() {
        return root->GetTransform()
            .Find("Spot")
            ->GetGameObject()
            .GetComponent<engine::MeshRenderer>()
            ->GetMaterial()
            .GetColor()
            .a;
    }
    void Flush() {
        root->GetTransform()
            .Find("Flush")
            ->GetGameObject()
            .GetComponent<Cat::PropsInteraction::ClickableObject>()
            ->Click();
    }
    Testing::BathScene scene;
    engine::GameObject* root = nullptr;
};

TEST_F(UrinalTest, ANewUrinalIsDirtyAndAFlushCleansItAndFadesTheSpot) {
    Urinal& urinal = NewUrinal();
    scene.Seconds(1.1f);
    EXPECT_EQ(urinal.GetEffectType(), EffectType::Dirt);
    EXPECT_NEAR(SpotAlpha(), 1.0f, 0.01f);
    Flush();
    scene.Frames(2);
    Flush();  // inside the 0.2 s turn: ignored
    scene.Seconds(1.1f);
    EXPECT_EQ(urinal.GetEffectType(), EffectType::Water);
    EXPECT_NEAR(SpotAlpha(), 0.0f, 0.01f);
    // Still one registration after two clicks: the click that was ignored during the turn did not
    // register the urinal again.
    EXPECT_EQ(scene.restore->registrations["bathroom/urinal_01"], 1);
    StatableObject& crate = scene.Prop("PF_Crate", {0, 0.3f, 0});
    scene.Frames(2);
    crate.SetState(StateType::Dirty);
    EXPECT_TRUE(urinal.IsInteractable(crate));
}

TEST_F(UrinalTest, ThePeeDirtiesItAtOnceAndTheNextVisitStartsDirtyOrRestartsAClean) {
    Urinal& urinal = NewUrinal();
    Flush();
    scene.Seconds(1.1f);
    // Coming back while clean registers it again: its clean period restarts.
    engine::Object::Destroy(*root);
    scene.Frames(2);
    EXPECT_EQ(NewUrinal().GetEffectType(), EffectType::Water);
    EXPECT_EQ(scene.restore->registrations["bathroom/urinal_01"], 2);
    // NewUrinal has moved root to the new object, and the first reference points at a destroyed
    // one, so the component is fetched afresh.
    Urinal& again = *root->GetComponent<Urinal>();
    scene.Seconds(1.1f);
    again.Pee();
    EXPECT_EQ(again.GetEffectType(), EffectType::Dirt);
    scene.Seconds(0.5f);
    // The effect type has already switched to dirt while the spot is still part of the way through
    // its fade, hence a range and not an end value.
    EXPECT_GT(SpotAlpha(), 0.2f);
    EXPECT_LT(SpotAlpha(), 0.8f);
    engine::Object::Destroy(*root);
    scene.Frames(2);
    EXPECT_EQ(NewUrinal().GetEffectType(), EffectType::Dirt);
    (void)urinal;
}

TEST(TrashCanTest, ItSwallowsEveryTrashWhateverItsStateAndRefusesTheRest) {
    Testing::BathScene scene;
    TrashCan& can = scene.SpawnComponent<TrashCan>("PF_TrashCan", {-0.9f, 0.28f, 2.0f});
    StatableObject& roll = scene.SavedProp("PF_ToiletPaper", {0, 0.1f, 0}, "bathroom/paper_01");
    StatableObject& burning = scene.Prop("PF_ToiletPaper", {0.5f, 0.1f, 0});
    StatableObject& crate = scene.Prop("PF_Crate", {1, 0.3f, 0});
    scene.Frames(2);
    burning.SetState(StateType::Burning);
    EXPECT_TRUE(can.IsInteractable(roll));
    EXPECT_TRUE(can.IsInteractable(burning));
    EXPECT_FALSE(can.IsInteractable(crate));
    // Refs turn empty when their object is destroyed, so they can be asked after the can has
    // swallowed the props; the plain references could not.
    engine::Ref<StatableObject> rollRef(&roll);
    engine::Ref<StatableObject> burningRef(&burning);
    can.Interact(roll);
    can.Interact(burning);
    scene.Frames(2);
    EXPECT_FALSE(rollRef);
    EXPECT_FALSE(burningRef);
    // Both rolls were swallowed, but just the one saved under an id gets a return time.
    EXPECT_FLOAT_EQ(scene.restore->hours.at("bathroom/paper_01"), 6.0f);
    EXPECT_EQ(scene.restore->hours.size(), 1u) << "trash without an id is gone for good";
    EXPECT_EQ(scene.SavedPose("bathroom/paper_01"), nullptr) << "it comes back at its spawn point";
}

}  // namespace
}  // namespace game::Locations::Bath::Props
