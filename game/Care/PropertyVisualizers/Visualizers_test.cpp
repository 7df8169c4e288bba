/*
 * Drives the visualisers through a freshly built scene and checks what reaches the animator, the
 * body's material and the particle systems. Most idle tests follow one path: start with some needs
 * low, change a level or fire a fake's event, check what changed at once, then run a frame and
 * check the handover. The dirt tests first check the pure level calculation and then the same
 * numbers on the cat. The last test covers registration and its end when the cat is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/core/LogCapture.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/Care/PropertyVisualizers/Testing/VisualizerScene.h"

namespace game::PropertyVisualizers {
namespace {

using Properties::PropertyType;
using Testing::VisualizerScene;

// Both needs are at 0, so the level cannot decide between them and the order of needs does: toilet
// comes before satiety.
TEST(IdleVisualizersTest, TheNeediestNeedShowsAndTheNextTakesOverAtTheEndOfTheFrameItGivesWay) {
    VisualizerScene scene({{PropertyType::Toilet, 0.0f}, {PropertyType::Satiety, 0.0f}});
    auto& toilet = scene.Get<CatToiletVisualizer>();
    auto& hungry = scene.Get<CatHungryVisualizer>();
    EXPECT_EQ(scene.Showing(), &toilet);
    EXPECT_TRUE(toilet.IsIdleActionLooping());
    // Satiety is at 0 and so below its threshold of 0.2, yet its flag stays clear because it gave
    // way to the toilet need.
    EXPECT_FALSE(hungry.IsNewIdleController());

    scene.Set(PropertyType::Toilet, 0.5f);
    // The base idle at once; the hungry idle only once the frame has ended.
    EXPECT_EQ(scene.Showing(), nullptr);
    // Showing() returning null would also fit some unknown controller, so this pins down that the
    // cat's own one is back.
    EXPECT_EQ(scene.Animator().GetRuntimeAnimatorController(), toilet.BaseController());
    EXPECT_FALSE(toilet.IsIdleActionLooping());
    EXPECT_FALSE(hungry.IsNewIdleController());
    // Ending the frame lets the waiting needs decide again. Until then the hungry visualiser has
    // had no reason to look, as its own level did not change.
    scene.Frame();
    EXPECT_EQ(scene.Showing(), &hungry);
    EXPECT_TRUE(hungry.IsIdleActionLooping());
}

// Every visualiser starts after the first has put its override on: the base is the animator's own
// controller all the same, and a cat washed clean gets its own idle back.
TEST(IdleVisualizersTest, ACatThatStartsDirtyGetsItsOwnIdleBackOnceWashed) {
    VisualizerScene scene({{PropertyType::Washing, 0.0f}});
    auto& washing = scene.Get<CatWashingVisualizer>();
    ASSERT_EQ(scene.Showing(), &washing);
    // Takes its own shared pointer to the controller, so the comparisons below stay valid whatever
    // the visualisers do with theirs.
    const auto own = washing.BaseController();
    ASSERT_NE(own, nullptr);
    for (IdleVisualizer* visualizer : scene.cat->GetComponentsInChildren<IdleVisualizer>()) {
        EXPECT_EQ(visualizer->BaseController(), own) << engine::EnumToString(visualizer->PropertyType());
    }
    scene.Set(PropertyType::Washing, 1.0f);
    // Two frames give a delayed handover time to run. With all needs full it has nobody to hand
    // over to, and the cat's own controller must still be in place afterwards.
    scene.Frame();
    scene.Frame();
    EXPECT_EQ(scene.Showing(), nullptr);
    EXPECT_EQ(scene.Animator().GetRuntimeAnimatorController(), own);
}

TEST(IdleVisualizersTest, EachIdleGivesWayToTheNeedsBeforeIt) {
    // need at 0 -> the visualiser that shows, with every other need full
    struct Case {
        std::vector<PropertyType> low;
        PropertyType shown;
    };
    // Together the cases cover the whole order: toilet, washing, satiety, energy, mood. Each of
    // the first four sets neighbours against each other at the same level 0, and the last shows
    // that mood appears when nothing stands before it.
    const std::vector<Case> cases{
        {{PropertyType::Mood, PropertyType::Energy}, PropertyType::Energy},
        {{PropertyType::Mood, PropertyType::Energy, PropertyType::Satiety}, PropertyType::Satiety},
        {{PropertyType::Satiety, PropertyType::Washing}, PropertyType::Washing},
        {{PropertyType::Washing, PropertyType::Toilet}, PropertyType::Toilet},
        {{PropertyType::Mood}, PropertyType::Mood},
    };
    for (const Case& c : cases) {
        std::map<PropertyType, float> levels;
        for (PropertyType type : c.low) {
            levels[type] = 0.0f;
        }
        // A new scene for each case, so no override or flag is carried over from the one before.
        VisualizerScene scene(levels);
        IdleVisualizer* showing = scene.Showing();
        // Has to be an ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(showing, nullptr) << engine::EnumToString(c.shown);
        EXPECT_EQ(showing->PropertyType(), c.shown);
        // The animator can show just one override, so it cannot reveal a loser that still believes
        // it is showing. Counting the flags does: exactly one may be set.
        int flagged = 0;
        for (IdleVisualizer* visualizer : scene.cat->GetComponents<IdleVisualizer>()) {
            flagged += visualizer->IsNewIdleController() ? 1 : 0;
        }
        EXPECT_EQ(flagged, 1) << engine::EnumToString(c.shown);
    }
}

TEST(IdleVisualizersTest, TheTiredIdleAlsoSlowsTheWalk) {
    VisualizerScene scene({{PropertyType::Energy, 0.1f}});
    auto& tired = scene.Get<CatTiredVisualizer>();
    ASSERT_EQ(scene.Showing(), &tired);
    ASSERT_NE(tired.NewIdleController(), nullptr);
    // GetClip is asked for the original clip name and answers with the replacement, so "Walk"
    // gives "Walk_Tired". Besides the idle and its action, which the other visualisers replace
    // too, the tired one swaps the walk.
    EXPECT_EQ(tired.NewIdleController()->GetClip("Walk")->Name(), "Walk_Tired");
    EXPECT_EQ(tired.NewIdleController()->GetClip("Idle")->Name(), "Idle_Tired");
    EXPECT_EQ(tired.NewIdleController()->GetClip("Idle_Bored_1")->Name(), "Idle_Tired_Action");
}

TEST(IdleVisualizersTest, ANeedWithoutThresholdShowsItsIdleOnlyAtZero) {
    std::vector<Properties::PropertyMinIdleData> thresholds = VisualizerScene::DefaultThresholds();
    thresholds.pop_back();  // no entry for the mood
    // With the usual threshold of 0.2 a mood of 0.05 would show its idle. Without an entry the
    // threshold acts as 0, so 0.05 is still too high and exactly 0 is low enough.
    VisualizerScene scene({{PropertyType::Mood, 0.05f}}, thresholds);
    EXPECT_EQ(scene.Showing(), nullptr);
    scene.Set(PropertyType::Mood, 0.0f);
    // No frame is needed here: a need that drops to its threshold shows its idle within Set().
    EXPECT_EQ(scene.Showing(), &scene.Get<CatMoodVisualizer>());
}

TEST(IdleVisualizersTest, TheFoodScreenFreezesTheIdlesAndItsClosingWithSatietyLowBringsTheHungryIdleBack) {
    VisualizerScene scene({{PropertyType::Satiety, 0.0f}, {PropertyType::Mood, 0.1f}});
    auto& hungry = scene.Get<CatHungryVisualizer>();
    ASSERT_EQ(scene.Showing(), &hungry);

    // The command reaches its subscribers during Execute, so the lock and the stopped idles can be
    // checked without running a frame.
    scene.food->opened.Execute(true);
    EXPECT_TRUE(scene.registry->LockerHandleProperty());
    EXPECT_EQ(scene.Showing(), nullptr);
    for (IdleVisualizer* visualizer : scene.cat->GetComponents<IdleVisualizer>()) {
        EXPECT_FALSE(visualizer->IsIdleActionLooping());
        EXPECT_FALSE(visualizer->IsNewIdleController());
    }
    // Level changes while the screen is open change nothing.
    scene.Set(PropertyType::Satiety, 0.05f);
    // Both needs are now low enough to show. The frame after this also rules out a delayed update
    // slipping past the lock.
    scene.Set(PropertyType::Mood, 0.0f);
    scene.Frame();
    EXPECT_EQ(scene.Showing(), nullptr);

    // Closing the screen decides from the present levels, satiety 0.05 and mood 0. Hungry wins
    // although mood is lower, because the order of needs counts and not how low each one is. It
    // returns at once, without a frame.
    scene.food->opened.Execute(false);
    EXPECT_FALSE(scene.registry->LockerHandleProperty());
    EXPECT_EQ(scene.Showing(), &hungry);
    EXPECT_TRUE(hungry.IsIdleActionLooping());
}

TEST(IdleVisualizersTest, FedAboveItsThresholdTheClosingScreenHandsOverToTheNextNeed) {
    VisualizerScene scene({{PropertyType::Satiety, 0.0f}, {PropertyType::Mood, 0.0f}});
    scene.food->opened.Execute(true);
    // The level changes behind the lock, so no visualiser reacts yet. When the screen closes, 0.9
    // is above 0.2 and the hungry idle stays off.
    scene.Set(PropertyType::Satiety, 0.9f);
    scene.food->opened.Execute(false);
    // The mood has been at 0 all along, but it gets its turn only at the end of the frame, just as
    // when a need is satisfied without the food screen.
    EXPECT_EQ(scene.Showing(), nullptr);
    scene.Frame();
    EXPECT_EQ(scene.Showing(), &scene.Get<CatMoodVisualizer>());
}

TEST(IdleVisualizersTest, APlayZoneLocksTheIdlesUntilItEnds) {
    VisualizerScene scene({{PropertyType::Mood, 0.0f}});
    auto& mood = scene.Get<CatMoodVisualizer>();
    ASSERT_EQ(scene.Showing(), &mood);
    Testing::Zone play(Properties::ActivityType::Play);
    // The zone is set before the command runs, because its activity decides whether the idles are
    // locked.
    scene.zones->current = &play;
    scene.zones->active.Execute(true);
    EXPECT_TRUE(scene.registry->LockerHandleProperty());
    EXPECT_EQ(scene.Showing(), nullptr);
    // The zone is already gone when the command reports false, so releasing the lock cannot depend
    // on reading the activity of the current zone.
    scene.zones->current = nullptr;
    scene.zones->active.Execute(false);
    EXPECT_FALSE(scene.registry->LockerHandleProperty());
    EXPECT_EQ(scene.Showing(), &mood);

    // A zone of another activity takes no lock.
    Testing::Zone sleep(Properties::ActivityType::Sleep);
    // Sleep instead of Play with the same command: the mood idle stays on the animator without
    // interruption.
    scene.zones->current = &sleep;
    scene.zones->active.Execute(true);
    EXPECT_FALSE(scene.registry->LockerHandleProperty());
    EXPECT_EQ(scene.Showing(), &mood);
}

TEST(IdleVisualizersTest, PickingTheCatUpStopsTheIdleActionAndTheReleaseDecidesAgain) {
    VisualizerScene scene({{PropertyType::Washing, 0.1f}});
    auto& washing = scene.Get<CatWashingVisualizer>();
    ASSERT_TRUE(washing.IsIdleActionLooping());
    scene.pickUps->connected.Raise(nullptr);  // a prop: nothing changes
    EXPECT_TRUE(washing.IsIdleActionLooping());
    // The body passed is null both times and only this flag differs, so the visualiser must tell
    // the cat from a prop by IsCatConnected(). It has to be set before the event is raised.
    scene.pickUps->catConnected = true;
    scene.pickUps->connected.Raise(nullptr);
    EXPECT_FALSE(washing.IsIdleActionLooping());
    EXPECT_FALSE(washing.IsNewIdleController());
    scene.pickUps->catConnected = false;
    // The second argument is the toInventory flag, false for a plain drop. Washing is still at
    // 0.1, below 0.2, so the idle and its loop return within the raise.
    scene.pickUps->released.Raise(nullptr, false);
    EXPECT_TRUE(washing.IsNewIdleController());
    EXPECT_TRUE(washing.IsIdleActionLooping());
}

TEST(IdleVisualizersTest, TheIdleActionLoopFiresItsTriggerAfterHalfASecond) {
    VisualizerScene scene({{PropertyType::Toilet, 0.0f}});
    engine::Animator& animator = scene.Animator();
    // With the constructor's frame this makes 21 frames, about 0.35 s, which is short of the 0.5 s
    // delay.
    scene.Frames(20);
    EXPECT_NE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle_Bored_1"), true);
    scene.Frames(25);  // past 0.5 s: the bored idle action plays
    // 46 frames, about 0.77 s, leave room for the transition. The state keeps its name
    // "Idle_Bored_1" although its clip is now "Idle_Toilet_Action", since an override swaps clips
    // and not states.
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle_Bored_1"));
}

// One row of expected results: progress is the need from 0 to 1, level 0 means no dirt, and alpha
// is the strength of that level's mask.
struct DirtCase {
    float progress;
    int level;
    float alpha;
    int flies;
};

TEST(CatDirtVisualizerTest, TheLevelIntensityAndFliesFollowTheRanges) {
    const std::vector<DirtLevelRange> ranges{{3, {0, 30}}, {2, {31, 60}}, {1, {61, 100}}};
    // Progress is turned into a percentage, and alpha falls from 1 at the lower bound of its range
    // to 0 at the upper. For 0.5 that is 50 in 31-60, so 1 - (50 - 31) / (60 - 31), about 0.34. At
    // 0.305 the value 30.5 lies in a gap and gives level 0, yet 2 flies remain: their number does
    // not depend on finding a range.
    const std::vector<DirtCase> cases{
        {0.15f, 3, 0.5f, 6},
        {0.5f, 2, 1.0f - 19.0f / 29.0f, 0},
        {0.2f, 3, 1.0f - 20.0f / 30.0f, 4},
        {0.0f, 3, 1.0f, 12},
        {0.305f, 0, 0.0f, 2},
        {1.0f, 1, 0.0f, 0},
        {0.61f, 1, 1.0f, 0},
    };
    for (const DirtCase& c : cases) {
        const auto state = CatDirtVisualizer::Evaluate(c.progress, ranges);
        EXPECT_EQ(state.level, c.level) << c.progress;
        EXPECT_NEAR(state.alpha, c.alpha, 1e-4f) << c.progress;
        EXPECT_EQ(state.flies, c.flies) << c.progress;
    }
    // A range with equal bounds holds its one percentage at full strength, never NaN.
    const auto single = CatDirtVisualizer::Evaluate(0.4f, {{2, {40, 40}}});
    EXPECT_EQ(single.level, 2);
    EXPECT_FLOAT_EQ(single.alpha, 1.0f);
}

TEST(CatDirtVisualizerTest, TheBodyBlendsTheMasksAndTheStenchAndFliesFollowTheWashingNeed) {
    VisualizerScene scene({{PropertyType::Washing, 0.15f}});
    // The shared material is the one the visualiser writes to, so this single reference shows
    // every later change.
    engine::Material& material = *scene.cat->GetTransform()
                                      .Find("Body")
                                      ->GetGameObject()
                                      .GetComponent<engine::MeshRenderer>()
                                      ->SharedMaterial();
    auto* stench =
        scene.cat->GetTransform().Find("Stench")->GetGameObject().GetComponent<engine::ParticleSystem>();
    auto* flies =
        scene.cat->GetTransform().Find("Flies")->GetGameObject().GetComponent<engine::ParticleSystem>();
    auto* swarm =
        scene.cat->GetTransform().Find("Flies/Swarm")->GetGameObject().GetComponent<engine::ParticleSystem>();

    EXPECT_EQ(scene.Get<CatDirtVisualizer>().State().level, 3);
    ASSERT_NE(material.GetTexture("_DirtMaskFrom"), nullptr);
    ASSERT_NE(material.GetTexture("_DirtMaskTo"), nullptr);
    EXPECT_NE(material.GetTexture("_DirtMaskFrom"), material.GetTexture("_DirtMaskTo"));
    // The mask blended from is at full strength while the one blended to has the alpha of the
    // level: 15 % in 0-30 gives 1 - 15 / 30 = 0.5.
    EXPECT_FLOAT_EQ(material.GetFloat("_DirtIntensityFrom"), 1.0f);
    EXPECT_NEAR(material.GetFloat("_DirtIntensityTo"), 0.5f, 1e-4f);
    EXPECT_TRUE(stench->IsPlaying());
    EXPECT_TRUE(flies->IsPlaying());
    EXPECT_EQ(swarm->MaxParticles(), 6);

    // Flies by washing level: 0.5 -> none, 0.2 -> 4, 0 -> 12.
    for (const auto& [level, count] : std::vector<std::pair<float, int>>{{0.5f, 0}, {0.2f, 4}, {0.0f, 12}}) {
        scene.Set(PropertyType::Washing, level);
        EXPECT_EQ(swarm->MaxParticles(), count) << level;
        // The order of the levels matters: 0.5 stops the flies that were playing and 0.2 has to
        // start them again.
        EXPECT_EQ(flies->IsPlaying(), count > 0) << level;
    }
    EXPECT_TRUE(stench->IsPlaying());

    // 30.5 % falls between the ranges: no dirt at all.
    scene.Set(PropertyType::Washing, 0.305f);
    EXPECT_EQ(scene.Get<CatDirtVisualizer>().State().level, 0);
    // Level 0 clears the target mask and both intensities, so neither side of the blend leaves old
    // dirt on the body.
    EXPECT_EQ(material.GetTexture("_DirtMaskTo"), nullptr);
    EXPECT_FLOAT_EQ(material.GetFloat("_DirtIntensityTo"), 0.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_DirtIntensityFrom"), 0.0f);
    EXPECT_FALSE(stench->IsPlaying());
}

TEST(CatDirtVisualizerTest, SwitchedOffNoDirtShowsAndSwitchedOnItComesBack) {
    VisualizerScene scene({{PropertyType::Washing, 0.1f}});
    engine::Material& material = *scene.cat->GetTransform()
                                      .Find("Body")
                                      ->GetGameObject()
                                      .GetComponent<engine::MeshRenderer>()
                                      ->SharedMaterial();
    // Washing is at 10 %, level 3 with alpha 1 - 10 / 30, about 0.67, so there is dirt to take
    // away. The intensities must be zeroed explicitly, because the material belongs to Body, which
    // stays active when Dirt is switched off.
    scene.registry->SetPropertyVisualizerActivity(PropertyType::Washing, false);
    EXPECT_FLOAT_EQ(material.GetFloat("_DirtIntensityTo"), 0.0f);
    EXPECT_FLOAT_EQ(material.GetFloat("_DirtIntensityFrom"), 0.0f);
    EXPECT_FALSE(scene.cat->GetTransform().Find("Dirt")->GetGameObject().ActiveSelf());
    scene.registry->SetPropertyVisualizerActivity(PropertyType::Washing, true);
    // The level has not changed in between, so the strength must be worked out again from the need
    // when the visualiser is switched on.
    EXPECT_GT(material.GetFloat("_DirtIntensityTo"), 0.0f);
    EXPECT_TRUE(scene.cat->GetTransform().Find("Dirt")->GetGameObject().ActiveSelf());
}

TEST(PropertyVisualizingServiceTest, EveryVisualiserRegistersUnderItsNeedAndLeavesWhenDestroyed) {
    engine::LogCapture log;
    VisualizerScene scene;
    // Two visualisers share this need: the washing idle on the root and the dirt on its child.
    EXPECT_EQ(scene.registry->Count(PropertyType::Washing), 2u);
    EXPECT_EQ(scene.registry->Count(PropertyType::Toilet), 1u);
    engine::Object::Destroy(scene.cat);
    // The counts are read after a frame, so that the destruction and the deregistration that goes
    // with it have run.
    scene.Frame();
    EXPECT_EQ(scene.registry->Count(PropertyType::Washing), 0u);
    // Switching a need that no longer has visualisers must pass quietly and not reach the
    // destroyed ones.
    scene.registry->SetPropertyVisualizerActivity(PropertyType::Washing, false);
}

}  // namespace
}  // namespace game::PropertyVisualizers
