// The scripted interactions of the mattress, the television, the slip and the mushrooms, run through the
// real interaction service over the real cat.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/Player/CameraRelated/Services/ICameraStateService.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/Player/CatInteractionService/Arguments/ActionInteractionArgument.h"
#include "game/Player/CatInteractionService/Arguments/MattresInteractionArguments.h"
#include "game/Player/CatInteractionService/Arguments/SlippedInteractionArguments.h"
#include "game/Player/CatInteractionService/Arguments/TVInteractionArgument.h"
#include "game/Player/CatInteractionService/CatInteractionInstaller.h"
#include "game/Player/CatInteractionService/CatInteractionService.h"
#include "game/Player/CatInteractionService/Interactions/Interactions_test.h"
#include "game/Player/CatInteractionService/Interactions/MattresInteraction.h"
#include "game/Player/CatInteractionService/Interactions/MushroomsInteraction.h"
#include "game/Player/CatInteractionService/Interactions/SlippedInteraction.h"
#include "game/Player/CatInteractionService/Interactions/TVInteraction.h"

namespace game::CatInteractionService::Interactions {
namespace {

using namespace Testing;

// --- slipped ---

TEST_F(InteractionsTest, TheSlipSetsTheMoveDirectionOnlyForACatFacingYaw89) {
    scene.Seconds(1.0f);  // the freshly spawned cat settles
    // The limit lies between these two yaws, with 90 itself already on the false side. Both passes
    // share one cat and one service, so each clears the recorded directions first and runs its
    // slip to the end.
    for (const auto& [yaw, expected] : {std::pair{89.0f, true}, std::pair{90.0f, false}}) {
        animations->MoveDirection.clear();
        engine::Task<> flow = Run<SlippedInteraction>();
        // Set after Run but before the frame, so the direction has to come from the yaw the cat
        // has when that frame runs, not from its yaw at the call.
        catTransform().SetRotation(engine::Quaternion::Euler(10.0f, yaw, 5.0f));
        scene.Frame();
        ASSERT_EQ(animations->MoveDirection.size(), 1u) << yaw;
        EXPECT_EQ(animations->MoveDirection.front(), expected) << yaw;
        EXPECT_NEAR(catTransform().EulerAngles().x, 0.0f, 1e-3f) << yaw;  // pitch and roll gone
        EXPECT_EQ(animations->Played.back(), CatAnimation::SLIPPED);
        // Longer than the two seconds plus the closing glide, so the next pass does not start on
        // top of a running slip.
        scene.Seconds(2.5f);
        EXPECT_TRUE(flow.IsCompleted()) << yaw;
    }
}

TEST_F(InteractionsTest, TheSlipWithoutArgumentsLastsTwoSecondsAndAGlideAndLocksTheCameraMeanwhile) {
    // Places the cat at x = 3 before the slip; the closing glide has to end with the camera at
    // that same x.
    catTransform().SetPosition({3.0f, 0.0f, 0.0f});
    engine::Task<> flow = Run<SlippedInteraction>();
    scene.Frame();
    EXPECT_EQ(CameraStateNow(), CameraState::LOCK_SCROLLING);
    // One frame plus 2.0 s leaves the run open and 0.3 s more completes it, which bounds the glide
    // from both sides.
    scene.Seconds(2.0f);
    EXPECT_FALSE(flow.IsCompleted());  // the closing glide
    scene.Seconds(0.3f);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(CameraStateNow(), CameraState::DEFAULT);
    EXPECT_NEAR(camera().GetTransform().Position().x, catTransform().Position().x, 1e-3f);
}

TEST_F(InteractionsTest, TheSlipBurstsTheFallParticlesWhereTheCatLiesHalfASecondIn) {
    std::vector<engine::Vector3> bursts;
    engine::Task<> flow = Run<SlippedInteraction>({std::make_shared<Arguments::SlippedInteractionArguments>(
        [&](const engine::Vector3& position) { bursts.push_back(position); })});
    scene.Frame();
    // The two checks bracket the half second: no burst after one frame plus 0.4 s, one burst after
    // 0.2 s more. The last count is taken once the run has ended, so a repeated burst in the rest
    // of the slip would show too.
    scene.Seconds(0.4f);
    EXPECT_TRUE(bursts.empty());
    scene.Seconds(0.2f);
    ASSERT_EQ(bursts.size(), 1u);
    scene.Seconds(2.5f);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(bursts.size(), 1u);
}

TEST_F(InteractionsTest, ASlipCancelledInItsFirstQuarterSecondSnapsTheCameraAndSkipsTheParticles) {
    catTransform().SetPosition({6.0f, 0.0f, 0.0f});
    const engine::Vector3 before = camera().GetTransform().Position();
    int bursts = 0;
    engine::Task<> flow = Run<SlippedInteraction>({std::make_shared<Arguments::SlippedInteractionArguments>(
        [&](const engine::Vector3&) { ++bursts; })});
    scene.Frames(3);
    service->CancelInteraction();
    // Read straight after the cancel with no frame in between, so the camera must reach the cat's
    // x inside the cancel call itself, keeping its own y and z.
    const engine::Vector3 after = camera().GetTransform().Position();
    EXPECT_NEAR(after.x, catTransform().Position().x, 1e-3f);
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_FLOAT_EQ(after.z, before.z);
    EXPECT_EQ(CameraStateNow(), CameraState::DEFAULT);
    EXPECT_EQ(animations->Played.back(), CatAnimation::FORCE_IDLE);
    // A full second passes the half-second mark, so a burst still scheduled by the cancelled run
    // would be counted, and a leftover camera tween would have moved x away from the value read
    // above.
    scene.Seconds(1.0f);
    EXPECT_EQ(bursts, 0);
    EXPECT_NEAR(camera().GetTransform().Position().x, after.x, 1e-3f);  // no glide left running
    EXPECT_TRUE(flow.IsCompleted());
}

// --- television ---

TEST_F(InteractionsTest, TheTelevisionAlternatesItsExtraPosesBetweenBasePoseWaits) {
    // The first extra pose is picked at random, so several seeds are tried and the rest of each
    // pass is derived from the pose that came up. Seeding comes before Run so that the pick is
    // repeatable.
    for (int seed : {1, 2, 3, 4}) {
        engine::Random::InitState(seed);
        animations->Played.clear();
        engine::Task<> flow = Run<TVInteraction>({std::make_shared<Arguments::TVInteractionArgument>(
            engine::Vector3{1, 0.5f, 2}, engine::Vector3{0, 0, 0})});
        scene.Frame();
        EXPECT_EQ(catTransform().Position(), (engine::Vector3{1, 0.5f, 2})) << seed;
        // Later base-pose waits add no entry of their own, so from here the list grows by one for
        // each extra pose.
        ASSERT_EQ(animations->Played,
                  (std::vector<CatAnimation>{CatAnimation::FORCE_IDLE, CatAnimation::CAT_TV_IDLE_1}));
        // The two waits make 4.3 s: 4.2 s stops short of that and the next 0.2 s passes it by
        // about 0.1 s.
        scene.Seconds(4.2f);
        EXPECT_EQ(animations->Played.size(), 2u) << "two base-pose waits of 2.15 s first";
        scene.Seconds(0.2f);
        ASSERT_EQ(animations->Played.size(), 3u);
        const CatAnimation first = animations->Played.back();
        const CatAnimation second =
            first == CatAnimation::CAT_TV_IDLE_2 ? CatAnimation::CAT_TV_IDLE_3 : CatAnimation::CAT_TV_IDLE_2;
        EXPECT_TRUE(first == CatAnimation::CAT_TV_IDLE_2 || first == CatAnimation::CAT_TV_IDLE_3);
        // The extra pose, one base-pose wait, the other extra pose, one base-pose wait, the first again.
        scene.Seconds((first == CatAnimation::CAT_TV_IDLE_2 ? 3.0f : 2.267f) + 2.15f + 0.1f);
        ASSERT_EQ(animations->Played.size(), 4u) << seed;
        EXPECT_EQ(animations->Played.back(), second);
        // Needs no extra margin, as the clock already runs about 0.2 s late. With CAT_TV_IDLE_2
        // first, at 4.3 s, the other pose is due at 4.3 + 3.0 + 2.15 = 9.45 s and checked near
        // 9.65 s; the first is due again at 9.45 + 2.267 + 2.15 = 13.867 s and checked near 14.07
        // s.
        scene.Seconds((second == CatAnimation::CAT_TV_IDLE_2 ? 3.0f : 2.267f) + 2.15f);
        ASSERT_EQ(animations->Played.size(), 5u) << seed;
        EXPECT_EQ(animations->Played.back(), first);
        // The poses go on until a cancel, so each pass ends its run before the next seed starts
        // another.
        service->CancelInteraction();
        EXPECT_TRUE(flow.IsCompleted());
    }
}

TEST_F(InteractionsTest, TheTelevisionCancelledDuringAnExtraPoseStopsAndPutsTheCatUnderTheCamera) {
    engine::Random::InitState(7);
    engine::Task<> flow = Run<TVInteraction>({std::make_shared<Arguments::TVInteractionArgument>(
        engine::Vector3{1, 0.5f, 2}, engine::Vector3{0, 0, -1.5f})});
    // This is 0.2 s past the two opening waits, and the shorter extra pose lasts 2.267 s, so the
    // cancel lands inside a pose whichever one the seed picks.
    scene.Seconds(4.5f);
    ASSERT_EQ(animations->Played.size(), 3u);  // an extra pose is playing
    // The interaction's own cancel, before the service resets the cat.
    interaction->Cancel(nullptr);
    // Read before the service's cancel, so the move from height 0.5 down to 0 and to the camera's
    // x is the interaction's own work.
    const engine::Vector3 position = catTransform().Position();
    EXPECT_NEAR(position.x, camera().GetTransform().Position().x, 1e-4f);
    EXPECT_FLOAT_EQ(position.y, 0.0f);
    EXPECT_EQ(animations->Played.back(), CatAnimation::FORCE_IDLE);
    // Counted before the service cancels, so that second cancel must not add an animation either.
    // The 8 s that follow exceed one pose and one wait (3.0 + 2.15 = 5.15 s); a loop still alive
    // would add a pose in that time.
    const std::size_t played = animations->Played.size();
    service->CancelInteraction();
    EXPECT_TRUE(flow.IsCompleted());
    scene.Seconds(8.0f);
    EXPECT_EQ(animations->Played.size(), played);
}

// --- mushrooms ---

TEST_F(InteractionsTest, TheMushroomsStunThenShockThenEndByThemselves) {
    // Both poison callbacks write to one list, so their order is checked along with their number.
    std::vector<std::string> calls;
    engine::Task<> flow = Run<MushroomsInteraction>(
        {std::make_shared<Arguments::ActionInteractionArgument>([&] { calls.push_back("on"); }),
         std::make_shared<Arguments::ActionInteractionArgument>([&] { calls.push_back("off"); })});
    scene.Frame();
    EXPECT_EQ(animations->Played, std::vector<CatAnimation>{CatAnimation::FORCE_IDLE});
    // Passes the start delay, after which the stun, the particles and the "on" action begin in one
    // step.
    scene.Seconds(0.52f);
    EXPECT_EQ(animations->Played.back(), CatAnimation::MUSHROOM_STUN);
    EXPECT_EQ(calls, std::vector<std::string>{"on"});
    // Can be null, in which case the interaction plays no particles and the emission checks are
    // skipped.
    engine::ParticleSystem* poisoning = scene.cat->PoisoningParticleSystem();
    if (poisoning) {
        EXPECT_TRUE(poisoning->IsEmitting());
    }
    scene.Seconds(2.0f);
    EXPECT_EQ(animations->Played.back(), CatAnimation::MUSHROOM_SHOCK);
    // The delayed stop has fired by now while the shock is still being waited out, so the
    // particles end before the run does.
    scene.Seconds(2.1f);
    if (poisoning) {
        EXPECT_FALSE(poisoning->IsEmitting());
    }
    EXPECT_FALSE(flow.IsCompleted());
    scene.Seconds(2.0f);
    EXPECT_TRUE(flow.IsCompletedSuccessfully());
    EXPECT_EQ(calls, (std::vector<std::string>{"on", "off"}));
}

TEST_F(InteractionsTest, MushroomsCancelledDuringTheStunStopTheParticlesSwitchThePoisonOffAndShockNobody) {
    std::vector<std::string> calls;
    engine::Task<> flow = Run<MushroomsInteraction>(
        {std::make_shared<Arguments::ActionInteractionArgument>([&] { calls.push_back("on"); }),
         std::make_shared<Arguments::ActionInteractionArgument>([&] { calls.push_back("off"); })});
    scene.Seconds(1.0f);
    // The delayed stop is scheduled only when the shock begins, so here the particles are stopped
    // by Cancel itself. Cancel also goes through Finish, which is where the single "off" comes
    // from.
    service->CancelInteraction();
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(calls, (std::vector<std::string>{"on", "off"}));
    if (engine::ParticleSystem* poisoning = scene.cat->PoisoningParticleSystem()) {
        EXPECT_FALSE(poisoning->IsEmitting());
    }
    // Longer than the rest of the stun and the shock together, so a run that carried on after the
    // cancel would have recorded the shock.
    scene.Seconds(7.0f);
    EXPECT_EQ(animations->Count(CatAnimation::MUSHROOM_SHOCK), 0);
}

TEST_F(InteractionsTest, MushroomsWithAnArgumentOfAnotherKindFailTheRun) {
    // The first argument fails the cast in ActionAt, and the exception thrown inside Start ends up
    // in the returned task. This happens before Start asks for the interaction state, so the cat
    // is still idle below. The second argument, with its null action, is not reached.
    engine::Task<> flow = Run<MushroomsInteraction>(
        {std::make_shared<Arguments::TVInteractionArgument>(engine::Vector3{}, engine::Vector3{}),
         std::make_shared<Arguments::ActionInteractionArgument>(nullptr)});
    scene.Frame();
    EXPECT_TRUE(flow.IsFaulted());
    EXPECT_EQ(scene.State(), "CatIdleState");
}

// --- mattress ---

class MattressInteractionTest : public InteractionsTest {
protected:
    // Lookup of a name before :: ignores functions, so Arguments:: still means the namespace
    // although this method shares its name. The callbacks capture the fixture, which therefore has
    // to outlive a run that may call them.
    std::shared_ptr<Arguments::MattresInteractionArguments> Arguments() {
        return std::make_shared<Arguments::MattresInteractionArguments>(
            rope, engine::Ref<engine::Transform>(&container.GetTransform()),
            [this] { calls.push_back("toggle"); }, [this] { calls.push_back("initial"); },
            [this] { calls.push_back("finish"); });
    }
    // Calling it stands for one pull of the cord.
    engine::Event<> rope;
    // The base fixture is constructed first, so its scene already exists when this object is
    // created.
    engine::GameObject& container = engine::GameObject::Create("CatContainer");
    std::vector<std::string> calls;
};

TEST_F(MattressInteractionTest, TheCatLiesDownSleepsOnCordPullsOnlyWhileItRunsAndComesBackBesideTheMattress) {
    container.GetTransform().SetPosition({4.0f, 0.8f, 2.0f});
    engine::Task<> flow = Run<MattresInteraction>({Arguments()});
    // Moved after Run but before the frame. The interaction has to take its start position from
    // here, because the final check expects this height and depth.
    catTransform().SetPosition({-1.0f, 0.3f, -0.5f});
    scene.Frame();
    EXPECT_EQ(catTransform().Position(), container.GetTransform().Position());
    EXPECT_EQ(animations->Played.back(), CatAnimation::PREPARE_FOR_SLEEP);
    rope();
    EXPECT_TRUE(calls.empty()) << "no cord handler before the cat lies";
    // Just past the 0.8-s lie-down, when the idle action starts, the cord gets its handler and the
    // initial sleep action runs.
    scene.Seconds(0.85f);
    EXPECT_EQ(calls, std::vector<std::string>{"initial"});
    EXPECT_TRUE(idle->Playing);
    EXPECT_EQ(idle->Args.randomRange, (std::pair{1, 3}));
    EXPECT_FLOAT_EQ(idle->Args.baseAnimationLength, 2.0f);
    EXPECT_FLOAT_EQ(idle->Args.actionAnimationLength, 2.0f);
    rope();
    rope();
    EXPECT_EQ(calls, (std::vector<std::string>{"initial", "toggle", "toggle"}));
    // WaitUntil stays false, so time alone does not end the run; it takes a cancel.
    scene.Seconds(10.0f);
    EXPECT_FALSE(flow.IsCompleted());

    interaction->Cancel(nullptr);  // the interaction's own cancel, before the service resets the cat
    EXPECT_FALSE(idle->Playing);
    EXPECT_EQ(catTransform().Parent(), nullptr);
    // x is the container's 4.0, while 0.3 and -0.5 are the cat's own start values; the container's
    // height 0.8 and depth 2.0 are dropped.
    EXPECT_EQ(catTransform().Position(), (engine::Vector3{4.0f, 0.3f, -0.5f}));
    // End has already run in the direct cancel, so this one must not log a second "finish", and
    // the pull after it finds no handler.
    service->CancelInteraction();
    EXPECT_TRUE(flow.IsCompleted());
    rope();
    EXPECT_EQ(calls, (std::vector<std::string>{"initial", "toggle", "toggle", "finish"}));
}

TEST_F(MattressInteractionTest, ACancelDuringTheLieDownSkipsTheInitialSleepButStillFinishes) {
    engine::Task<> flow = Run<MattresInteraction>({Arguments()});
    // Halfway through the lie-down the delay is cancelled, so the steps behind it in Start do not
    // run: no idle action, no cord handler, no initial sleep. Cancel still reaches End, which
    // reports "finish".
    scene.Seconds(0.4f);
    service->CancelInteraction();
    EXPECT_TRUE(flow.IsCompleted());
    EXPECT_EQ(calls, std::vector<std::string>{"finish"});
    EXPECT_FALSE(idle->Playing);
    rope();
    EXPECT_EQ(calls, std::vector<std::string>{"finish"});
}

}  // namespace
}  // namespace game::CatInteractionService::Interactions
