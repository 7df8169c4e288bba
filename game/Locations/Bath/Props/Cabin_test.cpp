/*
 * Checks the cabin against simulated time: a cabin template is spawned in a bath scene, its door
 * is clicked or a roll is offered, and doors, input, toilet, man and rewards are read at chosen
 * moments. The waits are set around the 0.5 s door move and the 1 s paper flight, so a change of
 * those durations can shift which phase a check falls in. The toilet draw and the cooldown have to
 * be set before the cabin is spawned, since it reads them at its start.
 */
#include "game/Locations/Bath/Props/Cabin.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/Locations/Bath/Props/ManInCabin.h"
#include "game/Locations/Bath/Props/Toilet.h"
#include "game/Locations/Bath/Testing_test.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/CatStateMachine/States/CatMovementState.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/StatableObject.h"

namespace game::Locations::Bath::Props {
namespace {

using InputRelated::InputState;
using InteractableObjectsBase::StatableObject;
using InteractableObjectsBase::StateType;
using ObjectiveRewardSystem::ObjectiveType;

class CabinTest : public ::testing::Test {
protected:
    // A draw of 0.3 puts the man in and 1.0 leaves the cabin empty. The two frames let the cabin's
    // start finish, without which the door clicks are not attached yet.
    Cabin& NewCabin(bool manInIt, const char* key = "PF_ToiletCabin") {
        scene.Toilets().SetDraw(manInIt ? 0.3f : 1.0f, 0);
        root = &scene.Spawn(key, {2, 0, 1.4f});
        scene.Frames(2);
        return *root->GetComponent<Cabin>();
    }
    void ClickDoor() {
        root->GetTransform()
            .Find("LeftDoor")
            ->GetGameObject()
            .GetComponent<Cat::PropsInteraction::ClickableObject>()
            ->Click();
    }
    InputState Input() { return scene.game.input().CurrentInputState().Value(); }

    Testing::BathScene scene;
    engine::GameObject* root = nullptr;
};

TEST_F(CabinTest, ADoorClickOpensOnlyAnIdleCabinOfACalmCatOutsideTheCooldown) {
    struct Case {
        const char* name;
        bool man;
        bool cooldown;
        bool catWalking;
        bool doorsMoving;
        bool opens;
    };
    const Case cases[] = {
        {"ordinary", false, false, false, false, true},
        {"with the man", true, false, false, false, true},
        {"cooldown, man elsewhere", false, true, false, false, false},
        {"cooldown, man inside", true, true, false, false, false},
        {"the cat walks", false, false, true, false, false},
        {"a second click while the doors move", false, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is shared by the cases, so the cooldown of the previous one is cleared first.
        scene.rewards->resting.clear();
        if (c.cooldown) {
            scene.rewards->resting.insert(ObjectiveType::ManOnToilet);
        }
        Cabin& cabin = NewCabin(c.man);
        if (c.catWalking) {
            scene.game.cat.machine().SetState<Cat::CatMovementState>();
        }
        ClickDoor();
        // At 0.2 s the 0.5 s swing is still under way and the gate is down.
        if (c.doorsMoving) {
            scene.Seconds(0.2f);
            ClickDoor();
        }
        scene.Seconds(0.7f);
        EXPECT_EQ(!cabin.IsClosed().Value(), c.opens);
        if (c.doorsMoving) {
            // The doors were found open at 0.9 s; still open at 1.5 s means the second click
            // queued no later closing.
            scene.Seconds(0.6f);
            EXPECT_FALSE(cabin.IsClosed().Value()) << "the second click was dropped";
        }
        engine::Object::Destroy(*root);
        scene.game.cat.machine().SetState<Cat::CatIdleState>();
        // Lets leftover coroutines of the destroyed cabin run out before the next case sets the
        // scene up.
        scene.Seconds(3.0f);
        scene.game.input().SetInputState(InputState::INPUT);
    }
}

TEST_F(CabinTest, AnOrdinaryCabinsToiletFollowsItsDoors) {
    Cabin& cabin = NewCabin(false);
    auto* toilet = root->GetTransform().Find("Toilet")->GetGameObject().GetComponent<Toilet>();
    EXPECT_FALSE(toilet->IsActive());
    ClickDoor();
    scene.Seconds(0.7f);
    EXPECT_TRUE(toilet->IsActive());
    EXPECT_EQ(Input(), InputState::INPUT);
    EXPECT_FLOAT_EQ(root->GetTransform().Find("LeftDoor")->LocalScale().x, Cabin::OPEN_SCALE_X);
    ClickDoor();
    scene.Seconds(0.7f);
    EXPECT_TRUE(cabin.IsClosed().Value());
    EXPECT_FALSE(toilet->IsActive());
    EXPECT_FLOAT_EQ(root->GetTransform().Find("LeftDoor")->LocalScale().x, 1.0f);
}

TEST_F(CabinTest, TheManRagesTheCatIsScaredTheDoorsShutAndHisBubbleShows) {
    Cabin& cabin = NewCabin(true);
    ASSERT_TRUE(cabin.ManInCabin());
    ASSERT_NE(cabin.Man(), nullptr);
    ClickDoor();
    // Timeline from the click: doors open at about 0.5 s, rage still on at 0.7 s, input back by
    // 2.1 s, doors shut by 2.7 s, bubble full by 3.3 s and gone by 6.8 s.
    scene.Seconds(0.7f);
    EXPECT_FALSE(cabin.IsClosed().Value());
    EXPECT_EQ(Input(), InputState::BLOCK);
    scene.Seconds(1.4f);
    EXPECT_EQ(Input(), InputState::INPUT);
    scene.Seconds(0.6f);
    EXPECT_TRUE(cabin.IsClosed().Value());
    EXPECT_TRUE(cabin.CanInteract());
    scene.Seconds(0.6f);
    EXPECT_NEAR(cabin.Man()->Bubble()->LocalScale().x, 1.0f, 0.01f);
    scene.Seconds(3.5f);
    EXPECT_NEAR(cabin.Man()->Bubble()->LocalScale().x, 0.0f, 0.01f);
}

TEST_F(CabinTest, OnlyACleanRollPleasesTheManAndTheFirstPrizeIsTheFixedItem) {
    Cabin& cabin = NewCabin(true);
    StatableObject& roll = scene.SavedProp("PF_ToiletPaper", {1.5f, 0.1f, 0.3f}, "bathroom/paper_01");
    scene.Frames(2);
    for (StateType state : {StateType::Wet, StateType::Dirty, StateType::Burning}) {
        roll.SetState(state);
        EXPECT_FALSE(cabin.IsInteractable(roll)) << static_cast<int>(state);
    }
    roll.SetState(StateType::Blank);
    ASSERT_TRUE(cabin.IsInteractable(roll));
    // A Ref reads as false once its object is destroyed, so it shows that the roll was used up.
    engine::Ref<StatableObject> taken(&roll);
    cabin.Interact(roll);
    scene.Seconds(1.1f);
    EXPECT_FALSE(taken);
    EXPECT_EQ(scene.restore->hours.count("bathroom/paper_01"), 1u);
    EXPECT_EQ(scene.SavedPose("bathroom/paper_01"), nullptr) << "it comes back at its spawn point";
    // Together 3.8 s, enough for the man's pleased animation, the closing doors and the prize.
    scene.Seconds(0.5f + 1.7f + 0.6f + 1.0f);
    EXPECT_EQ(scene.rewards->marks, std::vector<ObjectiveType>{ObjectiveType::ManOnToilet});
    EXPECT_EQ(scene.Customization().FoundCustomizationItems(),
              Customization::FoundItemsList{Customization::CustomizationItemType::HippieGlasses});
    EXPECT_FALSE(cabin.CanInteract());
    EXPECT_TRUE(cabin.PlayerGotPrize());
    // The objective stays marked as used; ending the cooldown alone turns PlayerGotPrize false.
    scene.rewards->resting.clear();
    EXPECT_FALSE(cabin.PlayerGotPrize());
}

TEST_F(CabinTest, ACabinOutsideTheDrawNeverAsksAndOpensInTheCooldown) {
    std::ifstream file(std::string(CATGAME_SOURCE_CONTENT_DIR) + "/templates/PF_ToiletCabin.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string json = text.str();
    // Edits the template's text in memory. If the flag's spelling or spacing changes there, find
    // gives npos and replace throws std::out_of_range.
    const std::string from = "\"_manCanBeInCabin\": true";
    json.replace(json.find(from), from.size(), "\"_manCanBeInCabin\": false");
    auto asset = UI::Testing::TemplateFromJson("PF_ToiletCabin", json);
    scene.rewards->resting.insert(ObjectiveType::ManOnToilet);
    // A draw that would seat the man if the cabin asked, so his absence comes from the flag.
    scene.Toilets().SetDraw(0.3f, 0);
    root = &scene.game.cat.assets.Instantiate(asset, {}, scene.bath.get());
    scene.Frames(2);
    Cabin& cabin = *root->GetComponent<Cabin>();
    EXPECT_EQ(scene.Toilets().InvokesCount(), 0);
    EXPECT_FALSE(cabin.ManInCabin());
    ClickDoor();
    scene.Seconds(0.7f);
    EXPECT_FALSE(cabin.IsClosed().Value());
}

TEST_F(CabinTest, ACabinReleasedMidRageGivesTheInputBack) {
    NewCabin(true);
    ClickDoor();
    // The doors have opened and the rage is on, so the input is still blocked when the cabin is
    // destroyed.
    scene.Seconds(1.0f);
    ASSERT_EQ(Input(), InputState::BLOCK);
    engine::Object::Destroy(*root);
    scene.Seconds(3.0f);
    EXPECT_EQ(Input(), InputState::INPUT);
}

}  // namespace
}  // namespace game::Locations::Bath::Props
