/*
 * Drives a washing cat frame by frame and checks its counting, bubbles, show and hide, and
 * reactions. The fixture records coverages, triggers and cleared events through listeners, so a
 * test clears a list before the part it wants to judge. Lathering calls the regions directly
 * instead of simulating contact, and chance is removed by replacing the roll source. Time moves
 * only when a test runs frames, so the waited seconds are chosen to fall between the steps of the
 * coroutines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/di/DiContainer.h"
#include "game/Care/WashingZone/Washing_test.h"

namespace game::WashingZone {
namespace {

constexpr float FRAME = 0.02f;

class WashingCatTest : public ::testing::Test {
protected:
    // Can be called several times in one test: the config is bound only once, while each call
    // builds a new cat with zero progress and no cooldown. The recorded lists are not cleared
    // here.
    void Make(int regions, int bubbles = 3) {
        if (!bound) {
            container.BindInstance(config);
            bound = true;
        }
        cat = &Testing::MakeWashingCat(container, regions, bubbles);
        runtime.Frame(FRAME);
        cat->BubbleFilled().Add([this](float p) { coverages.push_back(p); });
        cat->CatCleared().Add([this] { ++cleared; });
        cat->CatView()->OnTrigger().Add([this](const std::string& name) { triggers.push_back(name); });
        // A roll of 1.0 exceeds the 0.25 chances, but equals the chance of the eyes reaction,
        // which can therefore still start from 0.9 coverage.
        cat->CatView()->SetRollSource([] { return 1.0f; });  // no soap reaction unless a test asks
        cat->GenerateBubbles();
    }
    BubbleContainer& Region(int index) {
        return *cat->Provider()->Containers().at(static_cast<std::size_t>(index));
    }
    static SoapConfigData SoapOf(SoapType type) {
        SoapConfigData data;
        data.Type = type;
        data.PaintMaterial = engine::Color(0.2f, 0.4f, 1.0f, 1.0f);
        return data;
    }
    // What a soap does to the region it touches.
    static void Lather(BubbleContainer& region, const SoapConfigData& soap) {
        if (!region.TryOverrideSoapBubble(soap)) {
            region.SetBubbleColor(soap.PaintMaterial);
            region.ShowBubbles(soap.Type);
        }
    }
    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so a quotient just under 15 still runs 15
        // frames.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            runtime.Frame(FRAME);
        }
    }

    engine::Runtime runtime;
    engine::DiContainer container;
    // The last two values are the size limits that the bubble size test expects.
    std::shared_ptr<BubbleConfig> config = std::make_shared<BubbleConfig>(BubbleConfig{0.3f, 0.1f, 0.2f});
    WashingCat* cat = nullptr;
    bool bound = false;
    std::vector<float> coverages;
    std::vector<std::string> triggers;
    int cleared = 0;
};

TEST_F(WashingCatTest, LatheringRegionByRegionReportsTheCoverageAndTheTenthOfTwentyIsTheFirstAtHalf) {
    Make(20);
    for (int i = 0; i < 10; ++i) {
        Lather(Region(i), SoapOf(SoapType::BLUE));
    }
    ASSERT_EQ(coverages.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        // Each of the 20 regions adds 1 / 20 = 0.05, so the ninth reports 0.45 and the tenth 0.5.
        EXPECT_FLOAT_EQ(coverages[static_cast<std::size_t>(i)], 0.05f * static_cast<float>(i + 1)) << i;
    }
    EXPECT_LT(coverages[8], 0.5f);
    EXPECT_GE(coverages[9], 0.5f);
    EXPECT_EQ(cat->ActiveContainerCount(), 10);
}

TEST_F(WashingCatTest, TheSameSoapChangesNothingAndAnotherSoapReplacesTheOnlyLatherPassingThroughClean) {
    Make(4);
    Lather(Region(0), SoapOf(SoapType::BLUE));
    coverages.clear();
    Lather(Region(0), SoapOf(SoapType::BLUE));
    EXPECT_TRUE(coverages.empty());
    EXPECT_EQ(cleared, 0);

    Lather(Region(0), SoapOf(SoapType::UFO));
    // The old lather bursts before the new one shows: the count goes 1, 0, 1, which raises one
    // cleared event and one coverage of 1 / 4.
    EXPECT_EQ(cleared, 1) << "the count passes through zero";
    EXPECT_EQ(cat->ActiveContainerCount(), 1);
    EXPECT_EQ(coverages, std::vector<float>{0.25f});
    EXPECT_TRUE(Region(0).IsShowing());
    EXPECT_EQ(Region(0).CurrentSoapType(), SoapType::UFO);
}

TEST_F(WashingCatTest, RinsingBurstsOnlyLatheredRegionsAndTheLastOneCleansTheCatOnce) {
    Make(4);
    // The cat's handler would raise CatCleared for any burst event at count zero, so this shows
    // that the region itself stays silent.
    Region(2).BlowBubbles(false);
    EXPECT_EQ(cleared, 0) << "a drop on an unlathered region raises nothing";

    Lather(Region(0), SoapOf(SoapType::BLUE));
    Lather(Region(1), SoapOf(SoapType::BLUE));
    // The count goes from 2 to 1 here and to 0 with the next region, and only that last step
    // raises the event.
    Region(0).BlowBubbles(false);
    EXPECT_EQ(cleared, 0);
    Region(1).BlowBubbles(false);
    EXPECT_EQ(cleared, 1);
    Region(1).BlowBubbles(false);
    EXPECT_EQ(cleared, 1) << "a region rinsed twice counts once";
    // Bursting takes time, so the hidden state is checked after some frames.
    Seconds(0.2f);
    for (SoapBubble* bubble : Region(1).pressets()) {
        EXPECT_EQ(bubble->State(), SoapBubbleState::Hidden);
        EXPECT_FALSE(bubble->View()->GetGameObject().ActiveSelf()) << "the burst bubble is gone";
    }
}

TEST_F(WashingCatTest, EachBubbleGrowsToAUniformSizeWithinTheConfiguredRange) {
    Make(6, 8);
    for (int i = 0; i < 6; ++i) {
        Lather(Region(i), SoapOf(SoapType::LIME));
    }
    // Long enough for the bubbles to finish growing, so the view scale can be compared with the
    // drawn size.
    Seconds(0.4f);
    std::vector<float> sizes;
    for (BubbleContainer* region : cat->Provider()->Containers()) {
        for (SoapBubble* bubble : region->pressets()) {
            const engine::Vector3 size = bubble->Size();
            EXPECT_GE(size.x, 0.1f);
            EXPECT_LE(size.x, 0.2f);
            EXPECT_FLOAT_EQ(size.y, size.x);
            EXPECT_FLOAT_EQ(size.z, size.x);
            EXPECT_NEAR(bubble->View()->LocalScale().x, size.x, 1e-4f) << "grown to its size";
            sizes.push_back(size.x);
        }
    }
    // Range checks alone would also pass if all bubbles shared one size; differing extremes rule
    // that out.
    EXPECT_NE(*std::min_element(sizes.begin(), sizes.end()), *std::max_element(sizes.begin(), sizes.end()))
        << "every bubble draws its own size";
}

TEST_F(WashingCatTest, TheCatDropsIntoTheTubAndLeavesWithAShakeBlowingItsLatherOffUncounted) {
    Make(4);
    engine::Transform& model = cat->CatView()->GetTransform();
    auto show = cat->Show();
    runtime.Frame(FRAME);
    EXPECT_TRUE(model.GetGameObject().ActiveSelf());
    EXPECT_GT(model.Position().y, 0.6f) << "the cat starts above its seat";
    // Covers the 0.6 s fall and the landing, which starts at 0.3 s and returns to idle at 0.8 s.
    Seconds(0.9f);
    EXPECT_TRUE(show.IsCompleted());
    EXPECT_NEAR(model.Position().y, 0.5f, 1e-3f);
    EXPECT_EQ(triggers, (std::vector<std::string>{"Landing", "Idle"}));

    Lather(Region(0), SoapOf(SoapType::BLUE));
    Lather(Region(1), SoapOf(SoapType::BLUE));
    triggers.clear();
    auto hide = cat->Hide(false);
    // Hide needs 0.15 + 0.35 = 0.5 s, so it is complete here, while the 0.8 s shake is not.
    Seconds(0.6f);
    EXPECT_TRUE(hide.IsCompleted());
    EXPECT_FALSE(model.GetGameObject().ActiveSelf());
    EXPECT_FALSE(Region(0).IsShowing()) << "the lather is blown off";
    // The rinse removes the cat's handlers first, so the count reaches zero by the reset in Hide
    // and not through burst events.
    EXPECT_EQ(cleared, 0) << "nobody counts the rinse-off";
    EXPECT_EQ(cat->ActiveContainerCount(), 0);
    // Brings the total to 1.0 s, past the end of the shake, whose idle trigger arrives although
    // the view is already switched off.
    Seconds(0.4f);
    EXPECT_EQ(triggers, (std::vector<std::string>{"Shaking", "Idle"}));
}

// The reactions by coverage and chance roll.
class WashingCatAnimatorTest : public WashingCatTest {
protected:
    WashingCatAnimator& View() { return *cat->CatView(); }
    // Fixes the chance roll, so that a case wins or loses by its number alone.
    void Roll(float value) {
        View().SetRollSource([value] { return value; });
    }
};

TEST_F(WashingCatAnimatorTest, ACoverageAndARollChooseTheReaction) {
    struct Case {
        float coverage;
        float roll;
        std::vector<std::string> triggers;  // within the first second
        bool holds;
    };
    // Besides one value inside each range, the rows cover the edges: a roll equal to the chance
    // wins, a roll of 0 loses, coverages of 0.4 and 0.65 choose nothing, and 0.9 belongs to the
    // eyes reaction.
    const std::vector<Case> cases = {
        {0.1f, 0.1f, {}, false},
        {0.3f, 0.25f, {"Fart_1", "Laugh_1"}, true},
        {0.3f, 0.3f, {}, false},
        {0.4f, 0.1f, {}, false},
        {0.5f, 0.2f, {"Soap_Interaction_1"}, true},
        {0.5f, 0.0f, {}, false},
        {0.65f, 0.1f, {}, false},
        {0.8f, 0.1f, {"Soap_Interaction_3"}, true},
        {0.8f, 0.9f, {}, false},
        {0.9f, 0.9f, {"Soap_Interaction_2"}, true},
    };
    for (const Case& c : cases) {
        Make(4);
        Roll(c.roll);
        triggers.clear();
        View().HandleWashingProgress(c.coverage);
        EXPECT_FLOAT_EQ(View().Progress(), c.coverage) << c.coverage << " roll " << c.roll;
        // Can be checked without running a frame, because a won roll sets the flag before the
        // first wait.
        EXPECT_EQ(View().IsAnimationPlaying(), c.holds) << c.coverage << " roll " << c.roll;
        // Reaches past the laugh, which comes 1.2 s after the fart trigger, and stays short of the
        // end of every hold.
        Seconds(1.3f);
        EXPECT_EQ(triggers, c.triggers) << c.coverage << " roll " << c.roll;
        // Removes the old cat so that its running reaction cannot add triggers to the next case.
        engine::Object::Destroy(cat->GetGameObject());
        runtime.Frame(FRAME);
    }
}

TEST_F(WashingCatAnimatorTest, AReactionBlocksOthersForItsHoldAndACoverageIsActedOnOncePerQuarterSecond) {
    Make(4);
    // 0.3 loses against the chance of 0.25, so the cooldown is seen without any reaction playing.
    Roll(0.3f);
    View().HandleWashingProgress(0.3f);
    EXPECT_TRUE(View().OnRequestCoolDown());
    Roll(0.1f);
    View().HandleWashingProgress(0.5f);
    EXPECT_FLOAT_EQ(View().Progress(), 0.3f) << "ignored during the cooldown";
    // Just past the 0.25 s cooldown.
    Seconds(0.3f);
    EXPECT_FALSE(View().OnRequestCoolDown());
    View().HandleWashingProgress(0.3f);
    EXPECT_TRUE(View().IsAnimationPlaying());
    // The cooldown is over by now, so only the 3.4 s hold can turn the next coverage away.
    Seconds(1.0f);
    View().HandleWashingProgress(0.5f);
    EXPECT_FLOAT_EQ(View().Progress(), 0.3f) << "the fart's hold blocks the sneeze";
    // 1.0 + 2.5 = 3.5 s since the launch, just beyond the hold.
    Seconds(2.5f);
    EXPECT_FALSE(View().IsAnimationPlaying()) << "the hold of 3.4 s is over";
    EXPECT_EQ(triggers, (std::vector<std::string>{"Fart_1", "Laugh_1"}));
}

TEST_F(WashingCatAnimatorTest, TheEyesReactionInterruptsASneezeAndStartsAgainOnlyBelow95) {
    Make(4);
    engine::Transform& bubble = *View().GetTransform().Find("Bubble");
    View().GetGameObject().SetActive(true);
    const engine::Vector3 rest = bubble.Position();
    Roll(0.1f);
    View().HandleWashingProgress(0.5f);
    // Still within the sneeze's first 1.2 s step, while the bubble is out.
    Seconds(0.5f);
    EXPECT_TRUE(bubble.GetGameObject().ActiveSelf()) << "the sneeze bubble grows";
    View().HandleWashingProgress(0.92f);
    // No frame runs in between: the cancelled step resumes inside the call and resets the bubble.
    EXPECT_FALSE(bubble.GetGameObject().ActiveSelf()) << "the interrupted sneeze puts its bubble away";
    EXPECT_EQ(bubble.Position(), rest);
    EXPECT_TRUE(View().IsAnimationPlaying());

    triggers.clear();
    // The stored coverage is 0.92, then 0.9, then 0.95. The first two are below 0.95 and allow a
    // restart; the third is not, so 1.0 finds the eyes reaction still holding and is ignored.
    View().HandleWashingProgress(0.9f);
    View().HandleWashingProgress(0.95f);
    View().HandleWashingProgress(1.0f);
    EXPECT_EQ(triggers, (std::vector<std::string>{"Soap_Interaction_2", "Soap_Interaction_2"}))
        << "0.9 and 0.95 start the eyes reaction, 1.0 does not";
}

TEST_F(WashingCatAnimatorTest, TheShakeEndsWithIdleAlsoWhenInterrupted) {
    Make(4);
    View().GetGameObject().SetActive(true);
    View().PlayShakeAnimation();
    Seconds(0.3f);
    // Cuts the 0.8 s shake at 0.3 s. Idle is expected right away, since the shake coroutine
    // resumes during the call.
    View().Dispose();
    EXPECT_EQ(triggers, (std::vector<std::string>{"Shaking", "Idle"}));
    EXPECT_FALSE(View().IsAnimationPlaying());
    triggers.clear();
    View().PlayShakeAnimation();
    // The second shake runs its full 0.8 s and must give the same triggers as the interrupted one.
    Seconds(0.9f);
    EXPECT_EQ(triggers, (std::vector<std::string>{"Shaking", "Idle"}));
}

}  // namespace
}  // namespace game::WashingZone
