/*
 * Tests the plain toilet and the broken one in a bath scene, clicking their parts by path and
 * stepping time past or into their animations. The plain toilet's tests cover the lid as a gate
 * for props and water that stays clean in the service after the object is destroyed. The broken
 * toilet's tests follow a cycle of repair, clogging by trash and another repair, with the scene's
 * reward and restore doubles recording what was granted. Waits are chosen against the animation
 * lengths, so changing a duration means recounting them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Locations/Bath/Props/BrokenToilet.h"
#include "game/Locations/Bath/Props/Toilet.h"
#include "game/Locations/Bath/Testing_test.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Bath::Props {
namespace {

using InteractableObjectsBase::EffectType;
using InteractableObjectsBase::StatableObject;
using InteractableObjectsBase::StateType;
using ObjectiveRewardSystem::ObjectiveType;

// The path is relative to the root and must exist with a clickable on it, since neither result is
// checked.
Cat::PropsInteraction::ClickableObject& Clickable(engine::GameObject& root, const char* path) {
    return *root.GetTransform()
                .Find(path)
                ->GetGameObject()
                .GetComponent<Cat::PropsInteraction::ClickableObject>();
}

class ToiletTest : public ::testing::Test {
protected:
    Toilet& NewToilet() {
        engine::GameObject& root = scene.Spawn("PF_Toilet", {-3, 0.35f, 1.5f});
        // Points at the newest toilet, so Click acts on that one when a test spawns several.
        toiletRoot = &root;
        scene.Frames(2);
        return *root.GetComponent<Toilet>();
    }
    void Click(const char* path) { Clickable(*toiletRoot, path).Click(); }

    Testing::BathScene scene;
    engine::GameObject* toiletRoot = nullptr;
};

TEST_F(ToiletTest, ALidThatIsShutOrTurningRefusesPropsAndAnOpenOneGivesTheWaterEffect) {
    Toilet& toilet = NewToilet();
    StatableObject& sock = scene.Prop("PF_Crate", {-1, 0.3f, 0});
    scene.Frames(2);
    // Nothing has been flushed yet, so the service reports dirty water.
    EXPECT_TRUE(toilet.IsWaterDirty());
    EXPECT_EQ(toilet.GetEffectType(), EffectType::Dirt);
    EXPECT_FALSE(toilet.IsInteractable(sock));
    Click("Lid");
    // 0.3 s into a turn of 0.65 s; the next wait brings it to 0.8 s, past the end.
    scene.Seconds(0.3f);
    EXPECT_TRUE(toilet.IsLidOpened());
    EXPECT_FALSE(toilet.IsInteractable(sock)) << "the lid still turns";
    scene.Seconds(0.5f);
    ASSERT_TRUE(toilet.IsInteractable(sock));
    toilet.Interact(sock);
    scene.Frames(2);
    EXPECT_EQ(sock.CurrentState(), StateType::Dirty);
    Click("Lid");
    scene.Seconds(0.8f);
    EXPECT_FALSE(toilet.IsInteractable(sock));
}

TEST_F(ToiletTest, TwoQuickFlushClicksFlushOnceAndTheCleanWaterOutlivesTheToilet) {
    Toilet& toilet = NewToilet();
    Click("Tank/Flush");
    scene.Frames(3);
    // Three frames into a flush of 0.95 s, so this click must be ignored. The registration count
    // of 1 below proves it, as a second flush would have registered the id again.
    Click("Tank/Flush");
    scene.Seconds(1.2f);
    EXPECT_FALSE(toilet.IsWaterDirty());
    EXPECT_EQ(toilet.GetEffectType(), EffectType::Water);
    EXPECT_EQ(scene.restore->registrations["bathroom/toilet_01"], 1);
    engine::Object::Destroy(*toiletRoot);
    scene.Frames(2);
    // A new object has no memory of the flush; its clean water can come from the service alone.
    Toilet& again = NewToilet();
    EXPECT_EQ(again.GetEffectType(), EffectType::Water);
    // Ends the clean period by hand, after which a newly spawned toilet must read dirty again.
    scene.restore->Expire("bathroom/toilet_01");
    EXPECT_EQ(NewToilet().GetEffectType(), EffectType::Dirt);
}

class BrokenToiletTest : public ::testing::Test {
protected:
    BrokenToiletTest() {
        root = &scene.Spawn("PF_BrokenToilet", {-4, 0.35f, 1.5f});
        toilet = root->GetComponent<BrokenToilet>();
        plunger = &scene.Prop("PF_ToiletPlunger", {-2, 0.3f, 0.3f});
        scene.Frames(2);
    }
    // An ASSERT in a helper leaves the helper, not the test, so a refused plunger is reported and
    // the test goes on.
    void Repair() {
        ASSERT_TRUE(toilet->IsInteractable(*plunger));
        toilet->Interact(*plunger);
        // to the bowl, three pumps there and back, the prize a second later
        scene.Seconds(0.5f + 6 * 0.3f + 0.2f);
    }
    // The repair steps add up to 0.5 + 1.8 + 0.2 = 2.5 s, so Repair returns before the prize is
    // due.
    Testing::BathScene scene;
    engine::GameObject* root = nullptr;
    BrokenToilet* toilet = nullptr;
    StatableObject* plunger = nullptr;
};

TEST_F(BrokenToiletTest, ItIgnoresItsLidAndFlushAppliesDirtRefusesTrashAndTakesThePlunger) {
    StatableObject& crate = scene.Prop("PF_Crate", {-1, 0.3f, 0});
    StatableObject& paper = scene.Prop("PF_ToiletPaper", {0, 0.1f, 0});
    scene.Frames(2);
    Clickable(*root, "Lid").Click();
    Clickable(*root, "Tank/Flush").Click();
    // Long enough for a plain toilet to finish both its lid turn of 0.65 s and its flush of 0.95
    // s, so a reaction would show.
    scene.Seconds(1.2f);
    EXPECT_TRUE(toilet->IsBroken());
    EXPECT_TRUE(toilet->IsWaterDirty());
    // Accepted although the lid was not seen to open: a broken toilet does not use it as a gate.
    EXPECT_TRUE(toilet->IsInteractable(crate));
    EXPECT_EQ(toilet->GetEffectType(), EffectType::Dirt);
    EXPECT_FALSE(toilet->IsInteractable(paper));
    EXPECT_TRUE(toilet->IsInteractable(*plunger));
    EXPECT_TRUE(root->GetTransform().Find("Crack")->GetGameObject().ActiveSelf());
}

TEST_F(BrokenToiletTest, TheFirstRepairGivesTheFixedPrizeAndARepairInTheCooldownNothing) {
    Repair();
    EXPECT_FALSE(toilet->IsBroken());
    EXPECT_EQ(toilet->GetEffectType(), EffectType::Water);
    EXPECT_FALSE(root->GetTransform().Find("Crack")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(toilet->IsInteractable(*plunger));
    // Covers the delay between the end of the repair and the prize.
    scene.Seconds(2.5f);
    EXPECT_EQ(scene.rewards->marks, std::vector<ObjectiveType>{ObjectiveType::BrokenToilet});
    EXPECT_EQ(scene.Customization().FoundCustomizationItems(),
              Customization::FoundItemsList{Customization::CustomizationItemType::PirateHat});

    // Broken again by trash, repaired again inside the cooldown: no second prize.
    scene.rewards->marks.clear();
    StatableObject& paper = scene.Prop("PF_ToiletPaper", {-3, 0.1f, 0.5f});
    scene.Frames(2);
    ASSERT_TRUE(toilet->IsInteractable(paper));
    toilet->Interact(paper);
    scene.Seconds(2.0f);
    ASSERT_TRUE(toilet->IsBroken());
    // Puts the plunger back where it was spawned, since the first repair carried it to the bowl.
    plunger->GetTransform().SetPosition({-2, 0.3f, 0.3f});
    Repair();
    scene.Seconds(1.5f);
    EXPECT_TRUE(scene.rewards->marks.empty());
    // Neither a fixed prize nor a drawn one may come from this repair.
    EXPECT_TRUE(scene.rewards->draws.empty());
}

TEST_F(BrokenToiletTest, FlushedTrashClogsItAndTheNextRepairShootsItBackOutWet) {
    Repair();
    scene.Seconds(2.5f);
    scene.rewards->marks.clear();
    StatableObject& paper = scene.Prop("PF_ToiletPaper", {-3, 0.1f, 0.5f});
    scene.Frames(2);
    ASSERT_TRUE(toilet->IsInteractable(paper));
    toilet->Interact(paper);
    scene.Seconds(0.6f);
    EXPECT_FALSE(paper.GetGameObject().ActiveSelf()) << "in the bowl";
    EXPECT_TRUE(toilet->HasTrashWaiting());
    // 1.8 s after the paper went in: the bowl has clogged and the toilet counts as broken again.
    scene.Seconds(1.2f);
    EXPECT_TRUE(toilet->IsBroken());
    EXPECT_TRUE(root->GetTransform().Find("Crack")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(toilet->IsInteractable(paper));

    // With the cooldown lifted, the clog is the remaining reason for the empty marks at the end.
    scene.rewards->resting.clear();  // the cooldown is over: still no prize for a clogged bowl
    Repair();
    scene.Seconds(0.7f);
    EXPECT_FALSE(toilet->IsBroken());
    EXPECT_TRUE(paper.GetGameObject().ActiveSelf());
    EXPECT_EQ(paper.CurrentState(), StateType::Wet);
    // Compared exactly, so the scale must be set to this value and not just come near it.
    EXPECT_EQ(paper.GetTransform().LocalScale().x, 0.22f);
    EXPECT_TRUE(scene.rewards->marks.empty());
}

TEST_F(BrokenToiletTest, ReleasedDuringItsWaitsItTouchesNothingAfterwards) {
    toilet->Interact(*plunger);
    // The plunger's way to the bowl takes 0.5 s, so the toilet is destroyed during the first pump.
    scene.Seconds(0.7f);
    engine::Object::Destroy(*root);
    // Outlasts the rest of the repair and the prize delay. From here on the checks use the scene
    // alone, as root and toilet point to a destroyed object.
    scene.Seconds(4.0f);
    EXPECT_TRUE(scene.rewards->marks.empty());
    EXPECT_TRUE(scene.Customization().FoundCustomizationItems().empty());
}

}  // namespace
}  // namespace game::Locations::Bath::Props
