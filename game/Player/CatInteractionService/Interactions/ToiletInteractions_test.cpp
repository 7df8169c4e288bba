// The toilet and urinal interactions, run through the real interaction service over the real cat.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "game/Player/CatInteractionService/Arguments/ActionInteractionArgument.h"
#include "game/Player/CatInteractionService/Arguments/TransformInteractionArgument.h"
#include "game/Player/CatInteractionService/Interactions/Interactions_test.h"
#include "game/Player/CatInteractionService/Interactions/ToiletInteraction.h"
#include "game/Player/CatInteractionService/Interactions/UrinalInteraction.h"

namespace game::CatInteractionService::Interactions {
namespace {

using namespace Testing;
using engine::Vector3;

// Fixture that places a seat point away from the cat, records named callbacks in order and steps
// the scene to times measured from the start of a run. The tests start a flow, advance frames and
// compare the cat's position, the requested animations, the callbacks and the need.
class ToiletInteractionsTest : public InteractionsTest {
protected:
    ToiletInteractionsTest() {
        scene.Seconds(1.0f);  // the freshly spawned cat settles
        point.GetTransform().SetPosition({2.0f, 0.6f, 1.5f});
        // Read after the settling second, so it is the resting position a run has to restore.
        start = catTransform().Position();
    }
    std::shared_ptr<IInteractionArgument> Point() {
        return std::make_shared<Arguments::TransformInteractionArgument>(
            engine::Ref<engine::Transform>(&point.GetTransform()));
    }
    // The name is copied into the callback, but `this` is captured as a pointer, so the callback
    // must not run after the fixture is gone.
    std::shared_ptr<IInteractionArgument> Action(std::string name) {
        return std::make_shared<Arguments::ActionInteractionArgument>(
            [this, name] { calls.push_back(name); });
    }
    engine::Task<> Toilet() { return Run<ToiletInteraction>({Point(), Action("end")}); }
    // Unlike the toilet, the urinal takes two callbacks: argument 1 is expected early in the run,
    // argument 2 only after a full one.
    engine::Task<> Urinal() { return Run<UrinalInteraction>({Point(), Action("pee"), Action("finish")}); }
    // Frames until `seconds` have passed since the run began.
    void Until(float seconds) {
        // Adding 0.5 rounds to the nearest frame instead of cutting off. Times are absolute:
        // Until(0.1f) followed by Until(1.9f) runs only the frames between them, and an earlier
        // time runs none. Frames stepped directly through the scene are not counted, so a test
        // that mixes both would run late.
        const int frames = static_cast<int>(seconds / Cat::Testing::CatTestScene::FRAME + 0.5f);
        for (; _frames < frames; ++_frames) {
            scene.Frame();
        }
    }
    float Toilet_() const { return needs->Toilet->Level().Value(); }

    engine::GameObject& point = engine::GameObject::Create("Point");
    Vector3 start;
    std::vector<std::string> calls;

private:
    int _frames = 0;
};

// --- toilet ---

TEST_F(ToiletInteractionsTest, TheToiletCyclesItsAnimationsOnScheduleThenPutsTheCatBackAndFillsTheNeed) {
    // Samples lie just before and after each change, for example 1.9 s and 2.15 s around the
    // change at 2 s. The margin leaves room for the end-of-frame wait that precedes the loop.
    engine::Task<> flow = Toilet();
    Until(0.1f);
    EXPECT_EQ(catTransform().Position(), point.GetTransform().Position());
    struct Step {
        float at;
        CatAnimation playing;
    };
    // TOILET from 0 s, TOILET_2 from 2 s, TOILET_3 from 4 s, TOILET_1 from 5.85 s.
    for (const Step& step : {Step{1.9f, CatAnimation::TOILET}, Step{2.15f, CatAnimation::TOILET_2},
                             Step{3.9f, CatAnimation::TOILET_2}, Step{4.15f, CatAnimation::TOILET_3},
                             Step{5.75f, CatAnimation::TOILET_3}, Step{6.0f, CatAnimation::TOILET_1},
                             Step{7.4f, CatAnimation::TOILET_1}}) {
        Until(step.at);
        EXPECT_EQ(animations->Played.back(), step.playing) << step.at;
    }
    // Comparing the whole list also proves that each step was requested once and that nothing else
    // was requested in between.
    EXPECT_EQ(animations->Played,
              (std::vector<CatAnimation>{CatAnimation::TOILET, CatAnimation::TOILET_2, CatAnimation::TOILET_3,
                                         CatAnimation::TOILET_1}));
    EXPECT_TRUE(calls.empty());
    // The run lasts 7.5 s, so 7.7 s is just past its end.
    Until(7.7f);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    EXPECT_EQ(catTransform().Position(), start);
    EXPECT_FLOAT_EQ(Toilet_(), 1.0f);
    EXPECT_EQ(animations->Played.back(), CatAnimation::FORCE_IDLE);
    const std::size_t played = animations->Played.size();
    Until(12.0f);
    EXPECT_EQ(animations->Played.size(), played) << "no step after the end";
}

TEST_F(ToiletInteractionsTest, ACancelledToiletRunEndsTheLoopAndPutsTheCatBackWithoutFillingTheNeed) {
    engine::Task<> flow = Toilet();
    // Three seconds falls inside TOILET_2, which runs from 2 s to 4 s.
    Until(3.0f);
    service->CancelInteraction();
    // Checks completion only, not success, because the run was cancelled.
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    EXPECT_EQ(catTransform().Position(), start);
    // 0.2 is the level before the run; a full run takes it to 1.0.
    EXPECT_FLOAT_EQ(Toilet_(), 0.2f);
    // A loop still alive would request TOILET_3 at about 4 s and TOILET_1 at about 5.85 s, both
    // before the 10 s mark, and the count would grow.
    const std::size_t played = animations->Played.size();
    Until(10.0f);
    EXPECT_EQ(animations->Played.size(), played);
}

TEST_F(ToiletInteractionsTest, AToiletRunCancelledInItsFirstFrameEndsBeforeAnyLoopRan) {
    engine::Task<> flow = Toilet();
    scene.Frame();  // the service made the interaction; its first end-of-frame wait runs
    ASSERT_NE(interaction, nullptr);
    // The cat has already moved to the seat by now, so finding it at `start` later shows a real
    // return.
    ASSERT_EQ(catTransform().Position(), point.GetTransform().Position());
    service->CancelInteraction();
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(calls, std::vector<std::string>{"end"});
    EXPECT_EQ(catTransform().Position(), start);
    EXPECT_FLOAT_EQ(Toilet_(), 0.2f);
    scene.Seconds(3.0f);
    // The loop requests TOILET as its first act, so a count of zero shows that it never began.
    EXPECT_EQ(animations->Count(CatAnimation::TOILET), 0);
}

// --- urinal ---

TEST_F(ToiletInteractionsTest, TheUrinalStandsTheCatFiveSecondsWithSwingingPeeAndFillsTheNeed) {
    engine::ParticleSystem* pee = scene.cat->Pee();
    ASSERT_NE(pee, nullptr);
    engine::Task<> flow = Urinal();
    Until(0.1f);
    EXPECT_EQ(catTransform().Position(), point.GetTransform().Position());
    EXPECT_EQ(animations->Played, std::vector<CatAnimation>{CatAnimation::URINAL});
    EXPECT_EQ(calls, std::vector<std::string>{"pee"});
    EXPECT_TRUE(pee->IsEmitting());
    // The pee swings to Euler (240, -150, 0) and (240, -210, 0) and back, 0.3 s each way.
    const engine::Quaternion left = engine::Quaternion::Euler(UrinalInteraction::PEE_LEFT);
    const engine::Quaternion right = engine::Quaternion::Euler(UrinalInteraction::PEE_RIGHT);
    // 180 degrees is the largest angle two rotations can have between them, so any closer sample
    // replaces it.
    float nearestLeft = 180.0f;
    float nearestRight = 180.0f;
    // One swing there and back takes 0.6 s, so this window of about 1.3 s covers two of them.
    // Samples 0.02 s apart may miss the exact turning points, which is why the checks below allow
    // 3 degrees.
    for (float at = 0.12f; at < 1.4f; at += 0.02f) {
        Until(at);
        const engine::Quaternion rotation = pee->GetTransform().LocalRotation();
        nearestLeft = std::min(nearestLeft, engine::Quaternion::Angle(rotation, left));
        nearestRight = std::min(nearestRight, engine::Quaternion::Angle(rotation, right));
    }
    EXPECT_LT(nearestLeft, 3.0f);
    EXPECT_LT(nearestRight, 3.0f);
    // The cat stands for five seconds; the extra 0.2 s lets the ending run.
    Until(5.2f);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(calls, (std::vector<std::string>{"pee", "finish"}));
    EXPECT_EQ(catTransform().Position(), start);
    EXPECT_FLOAT_EQ(Toilet_(), 1.0f);
    EXPECT_FALSE(pee->IsEmitting());
    // Read after the end and compared about 0.4 s later, which is longer than one 0.3 s leg of the
    // swing.
    const engine::Quaternion stopped = pee->GetTransform().LocalRotation();
    Until(5.6f);
    EXPECT_LT(engine::Quaternion::Angle(pee->GetTransform().LocalRotation(), stopped), 1e-3f)
        << "the swing stopped";
}

// The urinal differs from the toilet here: a cancel still raises the need to 1.0, and only the
// second callback is left out.
TEST_F(ToiletInteractionsTest, ACancelledUrinalRunStillFillsTheNeedButSkipsTheFinishCallback) {
    engine::Task<> flow = Urinal();
    Until(1.0f);
    service->CancelInteraction();
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(calls, std::vector<std::string>{"pee"});
    EXPECT_EQ(catTransform().Position(), start);
    EXPECT_FLOAT_EQ(Toilet_(), 1.0f);
    if (engine::ParticleSystem* pee = scene.cat->Pee()) {
        EXPECT_FALSE(pee->IsEmitting());
    }
}

// After one frame the interaction exists but its "pee" callback has not run. A cancel at this
// point must run no callback and leave the cat at its resting position.
TEST_F(ToiletInteractionsTest, AUrinalRunCancelledInItsFirstFrameLeavesTheCatWhereItStood) {
    engine::Task<> flow = Urinal();
    scene.Frame();
    ASSERT_NE(interaction, nullptr);
    service->CancelInteraction();
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(catTransform().Position(), start) << "not the world origin";
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace game::CatInteractionService::Interactions
