/*
 * Checks the path of a tap from the scene through the flinch or knockdown and back to idle. The
 * tests drive a simulated scene by taps and elapsed time, then compare the state name, the
 * recorded transitions, the animation and the hit count. The waits are chosen just before and just
 * after the 0.65 s flinch and the 1.2 s knockdown. Since the hit count outlives a single flinch,
 * tests that want flinches only have to clear it between taps.
 */
#include "game/Player/Cat/CatStateMachine/States/CatHitState.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatResetStateRequest.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::Cat {
namespace {

// The concrete row is picked at random, so the tests accept a whole group rather than one
// animation.
bool IsHeadHit(CatAnimation a) {
    return a == CatAnimation::HIT_HEAD_1 || a == CatAnimation::HIT_HEAD_2 || a == CatAnimation::HIT_HEAD_3;
}
bool IsBodyHit(CatAnimation a) {
    return a == CatAnimation::HIT_BODY_1 || a == CatAnimation::HIT_BODY_2 || a == CatAnimation::HIT_BODY_3;
}
bool IsBodyFall(CatAnimation a) {
    return a == CatAnimation::FALL_BODY_1 || a == CatAnimation::FALL_BODY_2;
}

class CatHitStateTest : public ::testing::Test {
protected:
    // Two frames let the scene settle before the first tap.
    CatHitStateTest() { scene.Frames(2); }
    CatAnimation Playing() { return scene.animations().CurrentCatAnimation(); }

    Testing::CatTestScene scene;
};

TEST_F(CatHitStateTest, ATapFlinchesByBodyPartAndTheCatIsIdleAgainAfter065Seconds) {
    // Hands and feet have no rows of their own: they flinch like the body and still come back to idle.
    const std::vector<std::tuple<BodyPartType, bool (*)(CatAnimation)>> cases{
        {BodyPartType::Head, IsHeadHit},   {BodyPartType::Body, IsBodyHit},
        {BodyPartType::Hand_L, IsBodyHit}, {BodyPartType::Hand_R, IsBodyHit},
        {BodyPartType::Foot_L, IsBodyHit}, {BodyPartType::Foot_R, IsBodyHit},
    };
    for (const auto& [part, expected] : cases) {
        // The six taps come about 0.7 s apart, close enough to count as one chain; without this
        // reset the third would knock the cat down instead of making it flinch.
        scene.taps().ResetHits();
        scene.Tap(part);
        EXPECT_EQ(scene.State(), "CatHitState") << ToString(part);
        EXPECT_TRUE(expected(Playing())) << ToString(part) << " played " << ToString(Playing());
        // 0.6 s is still inside the 0.65 s flinch; the further 0.1 s makes 0.7 s and passes its
        // end.
        scene.Seconds(0.6f);
        EXPECT_EQ(scene.State(), "CatHitState") << ToString(part);
        scene.Seconds(0.1f);
        EXPECT_EQ(scene.State(), "CatIdleState") << ToString(part);
    }
}

TEST_F(CatHitStateTest, TheThirdTapWithinTheCoolDownKnocksTheCatDownAtOnceAndTheKnockdownClearsTheCount) {
    scene.Tap(BodyPartType::Foot_R);
    scene.Seconds(1.0f);
    scene.Tap(BodyPartType::Body);
    scene.Seconds(1.0f);
    // Dropping the transitions of the first two taps leaves only what the third one causes.
    scene.transitions.clear();
    scene.Tap(BodyPartType::Hand_L);
    EXPECT_EQ(scene.transitions, (std::vector<std::string>{"CatHitState", "CatKnockdownState"}))
        << "the flinch is skipped within the same frame";
    EXPECT_TRUE(IsBodyFall(Playing())) << ToString(Playing());
    // The count stays at 3 during the fall, because it is cleared only when the knockdown has run
    // its full time.
    EXPECT_EQ(scene.taps().HitsCount(), 3);
    scene.Seconds(1.1f);
    EXPECT_EQ(scene.State(), "CatKnockdownState");
    // 1.1 s plus 0.15 s makes 1.25 s, just past the 1.2 s knockdown.
    scene.Seconds(0.15f);
    EXPECT_EQ(scene.State(), "CatIdleState");
    EXPECT_EQ(scene.taps().HitsCount(), 0);
}

TEST_F(CatHitStateTest, KnockdownsOfOneBodyPartAlternateTheirTwoFalls) {
    std::vector<CatAnimation> falls;
    for (int i = 0; i < 3; ++i) {
        scene.Tap(BodyPartType::Head);
        scene.Tap(BodyPartType::Head);
        scene.Tap(BodyPartType::Head);
        ASSERT_EQ(scene.State(), "CatKnockdownState");
        falls.push_back(Playing());
        // Waiting longer than 1.2 s lets the knockdown clear the count, so the next round again
        // needs three taps.
        scene.Seconds(1.3f);
    }
    // The second fall comes first, as the remembered index starts at 0 and a repeat of that row is
    // avoided.
    EXPECT_EQ(falls, (std::vector<CatAnimation>{CatAnimation::FALL_HEAD_2, CatAnimation::FALL_HEAD_1,
                                                CatAnimation::FALL_HEAD_2}));
}

TEST_F(CatHitStateTest, ConsecutiveFlinchesOfAPartNeverRepeat) {
    std::vector<CatAnimation> shown;
    for (int i = 0; i < 12; ++i) {
        // Keeps the chain at one tap, so all twelve rounds are flinches; the 0.7 s wait below lets
        // each one finish.
        scene.taps().ResetHits();
        scene.Tap(BodyPartType::Body);
        shown.push_back(Playing());
        scene.Seconds(0.7f);
    }
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_NE(shown[i], shown[i - 1]) << i;
    }
    EXPECT_NE(shown[0], CatAnimation::HIT_BODY_1) << "the remembered index starts at 0";
}

// The second tap comes at 0.26 s and moves the end to 0.26 + 0.65 = 0.91 s. At 0.86 s the first
// timer would have run out already, so still being in the hit state proves that it was cancelled;
// at 0.96 s the cat is idle.
TEST_F(CatHitStateTest, ATapDuringAFlinchStartsAFreshOneAndTwoTapsAreIdle095SecondsAfterTheFirst) {
    scene.Tap(BodyPartType::Body);
    scene.Seconds(0.26f);
    scene.Tap(BodyPartType::Head);
    scene.Seconds(0.6f);
    EXPECT_EQ(scene.State(), "CatHitState");
    scene.Seconds(0.1f);
    EXPECT_EQ(scene.State(), "CatIdleState");
}

TEST_F(CatHitStateTest, AResetDuringAKnockdownEndsItAtOnceAndKeepsTheCount) {
    for (int i = 0; i < 3; ++i) {
        scene.Tap(BodyPartType::Body);
    }
    ASSERT_EQ(scene.State(), "CatKnockdownState");
    scene.Seconds(0.5f);
    scene.cat->StateChangeRequest(CatResetStateRequest{false});
    EXPECT_EQ(scene.State(), "CatIdleState");
    // Together with the 0.5 s before the reset this makes 1.5 s, beyond the 1.2 s at which the
    // knockdown would have cleared the count had it not been cancelled.
    scene.Seconds(1.0f);
    EXPECT_EQ(scene.taps().HitsCount(), 3);
    scene.Tap(BodyPartType::Body);
    EXPECT_EQ(scene.State(), "CatKnockdownState") << "the chain is still at the limit";
}

class CatHitStateRemoteTest : public ::testing::Test {
protected:
    // The scene starts with its own settings: two hits for a knockdown and a cool-down of 1 s.
    Testing::CatTestScene scene{{{"hitsForKnockdown", 2}, {"hitsCooldown", 1}}};
};

TEST_F(CatHitStateRemoteTest, TheRemoteLimitAndCoolDownDecideTheKnockdown) {
    scene.Tap(BodyPartType::Head);
    scene.Seconds(1.2f);  // past the remote cool-down: the chain starts again
    scene.Tap(BodyPartType::Head);
    // 0.7 s is longer than the flinch yet shorter than the cool-down, so the cat is idle while the
    // chain still stands at one; the next tap makes it two and reaches the limit.
    scene.Seconds(0.7f);
    EXPECT_EQ(scene.State(), "CatIdleState");
    scene.Tap(BodyPartType::Head);
    EXPECT_EQ(scene.State(), "CatKnockdownState");
}

}  // namespace
}  // namespace game::Cat
