/*
 * Checks the fire alarm reaction against a real alarm state service and the cat test scene. Each
 * test places the component, sets alarm states and reads back the cat's state name and, except
 * after destruction, the animation. The moment of placing matters: before the signal it tests
 * delivery of a change, after it delivery of the value already held.
 */
#include "game/Player/Cat/FireAlarmCatInteraction.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatMovementRequest.h"
#include "game/Player/Cat/CatStateMachine/StateChangeRequest/CatPullRequest.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/World/GameLocations/FireAlarmStateService.h"

namespace game::Cat {
namespace {

using GameLocations::FireAlarmState;

class FireAlarmCatInteractionTest : public ::testing::Test {
protected:
    void Place() {
        engine::GameObject& object = engine::GameObject::Create("FireAlarmCatInteraction");
        scene.container->InstantiateComponent<FireAlarmCatInteraction>(object, alarm);
        // The frame lets Start run; until then the component has no subscription.
        scene.Frame();
    }

    Testing::CatTestScene scene;
    std::shared_ptr<GameLocations::FireAlarmStateService> alarm =
        engine::MakeWith<GameLocations::FireAlarmStateService>(nullptr);
};

TEST_F(FireAlarmCatInteractionTest, OnlyTheSignalScaresTheCatIntoItsInteractionState) {
    Place();
    // The three other states run first on the same scene, so idle must survive each of them before
    // SIGNAL is tried.
    for (FireAlarmState state : {FireAlarmState::OPENED, FireAlarmState::NOT_WORK, FireAlarmState::CLOSED}) {
        alarm->SetFireAlarmState(state);
        EXPECT_EQ(scene.State(), "CatIdleState") << ToString(state);
        EXPECT_NE(scene.animations().CurrentCatAnimation(), CatAnimation::SCARY);
    }
    alarm->SetFireAlarmState(FireAlarmState::SIGNAL);
    EXPECT_EQ(scene.State(), "CatInteractionState");
    EXPECT_EQ(scene.animations().CurrentCatAnimation(), CatAnimation::SCARY);
}

TEST_F(FireAlarmCatInteractionTest, AnAlarmAlreadySignallingScaresTheCatWhenTheComponentStarts) {
    alarm->SetFireAlarmState(FireAlarmState::SIGNAL);
    Place();
    EXPECT_EQ(scene.State(), "CatInteractionState");
    EXPECT_EQ(scene.animations().CurrentCatAnimation(), CatAnimation::SCARY);
}

TEST_F(FireAlarmCatInteractionTest, ACatThatIgnoresTheRequestKeepsItsStateButIsStillAskedToBeScared) {
    Place();
    // The pull state refuses CatInteractionRequest, which separates the two effects: the state
    // stays while the animation still changes.
    scene.cat->StateChangeRequest(CatPullRequest{});
    ASSERT_EQ(scene.State(), "CatPullState");
    alarm->SetFireAlarmState(FireAlarmState::SIGNAL);
    EXPECT_EQ(scene.State(), "CatPullState");
    EXPECT_EQ(scene.animations().CurrentCatAnimation(), CatAnimation::SCARY);
}

TEST_F(FireAlarmCatInteractionTest, TheSubscriptionEndsWithTheComponent) {
    Place();
    engine::Object::Destroy(*engine::GameObject::Find("FireAlarmCatInteraction"));
    // Destruction takes effect within this frame, so OnDestroy has disposed the subscription
    // before the alarm signals.
    scene.Frame();
    alarm->SetFireAlarmState(FireAlarmState::SIGNAL);
    EXPECT_EQ(scene.State(), "CatIdleState");
}

}  // namespace
}  // namespace game::Cat
