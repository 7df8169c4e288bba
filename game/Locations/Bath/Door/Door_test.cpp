/*
 * Follows the exit door from a tap or a dropped cat to the location change. The fixture builds a
 * container with the modal navigator, and NewDoor spawns the door prefab, optionally with parts of
 * its text replaced. The tests then tap it, answer the modal or toggle the outline, and read the
 * outcome from the swing's flag, the first leaf's yaw and the list of requested loads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/Hud/UI/Root/Modals/LocationChangeModal/LocationChangeModal.h"
#include "game/Locations/Bath/Door/Door.h"
#include "game/Locations/Bath/Door/DoorAnimationComponent.h"
#include "game/Locations/Bath/Places/DoorInteractableObject.h"
#include "game/Locations/Bath/Props/FloorProps_test.h"
#include "game/Player/Cat/CatStateMachine/States/CatDragState.h"
#include "game/Player/Cat/CatStateMachine/States/CatIdleState.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"
#include "game/World/InteractableObjectsBase/InteractableOutline.h"
#include "packages/navigation/Queue/QueueNavigatorInstaller.h"

namespace game::Locations::Bath::Door {
namespace {

using GameLocations::LocationType;
using UI::Root::Modals::LocationChangeModal;

// The first half of a replacement pair: the test of a door without a swing puts a null reference
// in its place.
constexpr const char* ANIMATION_REF = R"("_doorAnimation": {
     "ref": "",
     "component": "DoorRotationComponent"
    })";

// The shipped exit door with the game's modal queue.
class DoorTest : public ::testing::Test {
protected:
    // The navigator gets its id and modal template before the container installs it, and the
    // container is started before the floor receives it. Modals() later resolves the navigator by
    // the same id.
    void SetUp() override {
        engine::GameObject& root = engine::GameObject::Create("Modals");
        root.GetTransform().SetParent(&scene.game.canvas->GetTransform());
        auto& installer = root.AddComponent<Navigation::Queue::QueueNavigatorInstaller>();
        installer.SetNavigatorId(Core::NavigatorUtils::NavigatorsID::GameHorizontalModalsNavigator);
        installer.Settings().ScreensTemplates.emplace_back(&modalTemplate->Root());
        doors = scene.bath->CreateChild();
        doors->Install(installer);
        doors->Start();
        floor.container = doors;
        scene.Seconds(0.5f);
        // A tap is refused while the cat is busy, so each test begins with an idle cat.
        scene.game.cat.machine().SetState<Cat::CatIdleState>();
    }
    // Each pair is prefab text and what takes its place. The call also points root at the new
    // door; Swing, Tap and FirstLeafYaw read root, so they need a NewDoor first.
    Door& NewDoor(std::vector<std::pair<std::string, std::string>> replacements = {}) {
        root = &floor.Spawn("PF_BathExitDoor", replacements, {-5.6f, 1.1f, 2.38f});
        scene.Frames(2);
        return *root->GetComponent<Door>();
    }
    DoorAnimationComponent* Swing() { return root->GetComponent<DoorAnimationComponent>(); }
    void Tap() { root->GetComponent<Cat::PropsInteraction::ClickableObject>()->Click(); }
    Navigation::Queue::QueueNavigator& Modals() {
        return *doors->Resolve<Navigation::Queue::QueueNavigator>(
            Core::NavigatorUtils::NavigatorsID::GameHorizontalModalsNavigator);
    }
    // Null when no modal is current or the current one is of another type, which is how the tests
    // see that no question was asked.
    LocationChangeModal* Modal() { return dynamic_cast<LocationChangeModal*>(Modals().Current()); }
    std::string Header() {
        return Modal()
            ->GetTransform()
            .Find("Popup/Header")
            ->GetGameObject()
            .GetComponent<engine::ui::Text>()
            ->GetText();
    }
    // The modal must already be open, as it is used without a null check. The wait after the press
    // outlasts the default swing of 0.4 s, so the leaves are at rest when the caller reads the
    // yaw.
    void Answer(const char* button) {
        scene.Seconds(0.6f);
        Modal()->GetTransform().Find(button)->GetGameObject().GetComponent<engine::ui::Button>()->Press();
        scene.Seconds(0.6f);
    }
    float FirstLeafYaw() { return root->GetTransform().Find("LeafFirst")->EulerAngles().y; }
    // Degrees from `from` to `to`, the shortest way.
    static float Turn(float to, float from) { return std::remainder(to - from, 360.0f); }
    std::vector<LocationType>& Loads() { return scene.game.cat.location->Loads; }

    Bath::Testing::BathScene scene;
    Props::Testing::FloorProps floor{scene};
    std::shared_ptr<engine::Template> modalTemplate =
        scene.game.cat.assets.LoadTemplate("LocationChangeModal");
    std::shared_ptr<engine::DiContainer> doors;
    engine::GameObject* root = nullptr;
};

TEST_F(DoorTest, ATapSwingsTheDoorOpenAndAsksForItsTargetANoSwingsItShut) {
    struct Case {
        const char* target;
        const char* header;
    };
    for (const Case& c : {Case{"MALL", "go to the mall"}, Case{"BASEMENT", "go to the basement"}}) {
        SCOPED_TRACE(c.target);
        // For MALL the replacement writes the same text back; for BASEMENT it gives the door
        // another target.
        Door& door =
            NewDoor({{R"("_location": "MALL")", std::string(R"("_location": ")") + c.target + "\""}});
        const float closed = FirstLeafYaw();
        Tap();
        ASSERT_NE(Modal(), nullptr);
        EXPECT_EQ(Header(), c.header);
        EXPECT_TRUE(Swing()->IsOpened());
        scene.Seconds(0.45f);
        // Turn folds the difference into -180 to 180: from 350 to 70 the raw -280 becomes 80. The
        // absolute value accepts a swing to either side.
        EXPECT_NEAR(std::abs(Turn(FirstLeafYaw(), closed)), 80, 1);
        Answer("Popup/RejectButton");
        EXPECT_FALSE(Swing()->IsOpened());
        EXPECT_NEAR(Turn(FirstLeafYaw(), closed), 0, 1);
        EXPECT_TRUE(Loads().empty());
        EXPECT_FALSE(door.IsChangingLocation());
        engine::Object::Destroy(*root);
        scene.Frames(2);
    }
}

TEST_F(DoorTest, AYesLoadsTheTargetAndTheDoorThenRefusesTapsAndNoLongerFollowsItsOutline) {
    Door& door = NewDoor();
    Tap();
    Answer("Popup/AcceptButton");
    EXPECT_EQ(Loads(), std::vector<LocationType>{LocationType::MALL});
    EXPECT_TRUE(door.IsChangingLocation());
    Tap();
    scene.Frames(2);
    EXPECT_EQ(Modal(), nullptr);
    EXPECT_EQ(Loads().size(), 1u);
    // The state is recorded rather than assumed, and compared once the outline has been shown and
    // hidden again.
    const bool opened = Swing()->IsOpened();
    root->GetComponent<InteractableObjectsBase::InteractableOutline>()->ShowOutline();
    root->GetComponent<InteractableObjectsBase::InteractableOutline>()->HideOutline();
    EXPECT_EQ(Swing()->IsOpened(), opened);
}

TEST_F(DoorTest, TheDoorStandsOpenWhileItsOutlineShowsAndTheDropGoesStraightThrough) {
    NewDoor();
    auto* outline = root->GetComponent<InteractableObjectsBase::InteractableOutline>();
    outline->ShowOutline();
    EXPECT_TRUE(Swing()->IsOpened());
    // Opening an open door starts no swing.
    engine::Task<> again = Swing()->OpenDoor();
    // The early co_return completes the task within the call, whereas a started swing would still
    // be waiting out its delay.
    EXPECT_TRUE(again.IsCompleted());
    outline->HideOutline();
    EXPECT_FALSE(Swing()->IsOpened());
    engine::Task<> closeAgain = Swing()->CloseDoor();
    EXPECT_TRUE(closeAgain.IsCompleted());
    // The cat let go over the door: no question.
    scene.game.cat.location->ChangeAllowed = false;
    // The load goes through although ChangeAllowed is false, the same setting that makes the door
    // refuse a tap.
    root->GetComponent<CatInteractableObjectsBase::DoorInteractableObject>()->Interact();
    EXPECT_EQ(Loads(), std::vector<LocationType>{LocationType::MALL});
    EXPECT_EQ(Modal(), nullptr);
}

TEST_F(DoorTest, ADoorWithoutASwingStillAsksAndLoads) {
    Door& door = NewDoor({{ANIMATION_REF, R"("_doorAnimation": null)"}});
    const float closed = FirstLeafYaw();
    Tap();
    ASSERT_NE(Modal(), nullptr);
    Answer("Popup/AcceptButton");
    EXPECT_EQ(Loads(), std::vector<LocationType>{LocationType::MALL});
    EXPECT_TRUE(door.IsChangingLocation());
    // The tolerance is far tighter than the 1 degree allowed after a swing, because here the leaf
    // must not have moved at all.
    EXPECT_NEAR(Turn(FirstLeafYaw(), closed), 0, 0.01f);
}

TEST_F(DoorTest, ATapIsRefusedWhileTheLocationMayNotChangeOrTheCatIsBusy) {
    NewDoor();
    scene.game.cat.location->ChangeAllowed = false;
    Tap();
    scene.Frames(2);
    EXPECT_EQ(Modal(), nullptr);
    EXPECT_FALSE(Swing()->IsOpened());
    // Allowed again before the cat is made busy, so that the drag state alone can be what refuses
    // the second tap.
    scene.game.cat.location->ChangeAllowed = true;
    scene.game.cat.machine().SetState<Cat::CatDragState>();
    Tap();
    scene.Frames(2);
    EXPECT_EQ(Modal(), nullptr);
}

}  // namespace
}  // namespace game::Locations::Bath::Door
