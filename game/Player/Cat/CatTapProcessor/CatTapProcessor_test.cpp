/*
 * Plays hits against a simulated clock and checks which ones are reported as knockdowns. The
 * fixture records the flag of each OnHit event, and RunTo advances the runtime in small frames so
 * that the cool-down can expire between hits.
 */
#include "game/Player/Cat/CatTapProcessor/CatTapProcessor.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::Cat {
namespace {

class CatTapProcessorTest : public ::testing::Test {
protected:
    CatTapProcessorTest() {
        processor.Initialize();
        processor.OnHit().Add([this](BodyPartType, bool knockdown) { knockdowns.push_back(knockdown); });
    }
    // Stops a pending cool-down while the runtime, declared first and so destroyed last, still
    // exists.
    ~CatTapProcessorTest() override { processor.LateDispose(); }
    void RunTo(float seconds) {
        // The margin absorbs rounding in the summed 0.05 steps, which could otherwise add one
        // frame too many.
        while (now < seconds - 1e-4f) {
            runtime.Frame(0.05f);
            now += 0.05f;
        }
    }

    engine::Runtime runtime;
    std::shared_ptr<Testing::FakeRemoteConfig> remote = std::make_shared<Testing::FakeRemoteConfig>();
    CatTapProcessor processor = engine::ConstructWith<CatTapProcessor>(remote);
    std::vector<bool> knockdowns;
    float now = 0;
};

TEST_F(CatTapProcessorTest, HitsWithinTheCoolDownOfEachOtherChainToAKnockdown) {
    for (float at : {0.0f, 4.0f, 8.0f}) {
        RunTo(at);
        processor.ProcessHit(BodyPartType::Head);
    }
    EXPECT_EQ(knockdowns, (std::vector<bool>{false, false, true}));
}

// The gap from 4.0 to 9.5 is 5.5 seconds, longer than the cool-down, so the count drops to 0 and
// the third hit starts a new chain at 1.
TEST_F(CatTapProcessorTest, AQuietCoolDownEndsTheChain) {
    for (float at : {0.0f, 4.0f, 9.5f}) {
        RunTo(at);
        processor.ProcessHit(BodyPartType::Body);
    }
    EXPECT_EQ(knockdowns, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(processor.HitsCount(), 1);
}

// The third hit cancels the timer, so even 20 seconds later the count is still 3.
TEST_F(CatTapProcessorTest, AfterAKnockdownTheCountNoLongerExpiresByItself) {
    for (int i = 0; i < 3; ++i) {
        processor.ProcessHit(BodyPartType::Body);
    }
    RunTo(20.0f);
    EXPECT_EQ(processor.HitsCount(), 3);
    processor.ResetHits();
    EXPECT_EQ(processor.HitsCount(), 0);
}

TEST(CatTapProcessorRemoteTest, ValuesThatAreNotNumbersReadAsZeroAndMakeEveryHitAKnockdown) {
    engine::Runtime runtime;
    auto remote = std::make_shared<Testing::FakeRemoteConfig>();
    // With no values left both settings read as 0, and the first hit already satisfies 1 >= 0.
    remote->values.clear();
    CatTapProcessor processor = engine::ConstructWith<CatTapProcessor>(remote);
    processor.Initialize();
    bool knockdown = false;
    processor.OnHit().Add([&](BodyPartType, bool k) { knockdown = k; });
    processor.ProcessHit(BodyPartType::Foot_L);
    EXPECT_TRUE(knockdown);
    processor.LateDispose();
}

}  // namespace
}  // namespace game::Cat
