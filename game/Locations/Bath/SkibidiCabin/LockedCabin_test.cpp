#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Transform.h"
#include "engine/json/JsonValue.h"
#include "game/Locations/Bath/Common/ICabinStateHandler.h"
#include "game/Locations/Bath/Props/Cabin.h"
#include "game/Locations/Bath/SkibidiCabin/CabinLocker.h"
#include "game/Locations/Bath/SkibidiCabin/LockerButton.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHead.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabin.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletHeadCabinDoors.h"
#include "game/Locations/Bath/SkibidiCabin/ToiletPrizeController.h"
#include "game/Locations/Bath/Testing_test.h"
#include "game/Player/Cat/PropsInteraction/ClickableObject.h"

namespace game::Locations::Bath::SkibidiCabin {
namespace {

using ObjectiveRewardSystem::ObjectiveType;

Cat::PropsInteraction::ClickableObject& Clickable(engine::GameObject& root, const std::string& path) {
    return *root.GetTransform()
                .Find(path)
                ->GetGameObject()
                .GetComponent<Cat::PropsInteraction::ClickableObject>();
}

// The toilet place as it reads a cabin: its layer follows the doors, it stays off while the man sits
// there or the head lives, and when the cat leaves a closed cabin it opens it.
class FakeToiletPlace {
public:
    // Subscribing also delivers the current value, so the layer is right as soon as this returns.
    // An ordinary cabin passes null for the second argument and stays clickable throughout.
    FakeToiletPlace(Common::ICabinStateHandler& cabin, const ToiletHeadCabin* locked) : _cabin(cabin) {
        _subscription =
            cabin.IsClosed().Subscribe([this](bool closed) { layer = closed ? "Default" : "Interactable"; });
        if (locked) {
            _head = locked->SkibidiExist().Subscribe([this](bool alive) { clickable = !alive; });
        }
    }
    // Both callbacks capture this object, so they must be cut off before it goes; the second
    // exists only for a locked cabin.
    ~FakeToiletPlace() {
        _subscription->Dispose();
        if (_head) {
            _head->Dispose();
        }
    }
    bool ColliderOn() const { return !_cabin.ManInCabin(); }
    void CatLeaves(Props::Cabin* cabin, ToiletHeadCabinDoors* doors) {
        // ChangeState toggles, so without this check leaving an open cabin would shut it.
        if (!_cabin.IsClosed().Value()) {
            return;
        }
        if (cabin) {
            cabin->DoorsInteraction(true);
        } else if (doors) {
            doors->ChangeState();
        }
    }

    std::string layer;
    bool clickable = true;

private:
    Common::ICabinStateHandler& _cabin;
    std::shared_ptr<engine::IDisposable> _subscription;
    std::shared_ptr<engine::IDisposable> _head;
};

class LockedCabinTest : public ::testing::Test {
protected:
    // Set in the constructor, ahead of any Build, since the lock reads its code only once, at its
    // start.
    LockedCabinTest() { scene.remote->values["skibidiPassword"] = "1234"; }
    // Kept out of the constructor so that a test can prepare saves and rewards first. The true
    // arguments include inactive children: the lock is already hidden when the save says unlocked,
    // yet its pointer is still needed.
    void Build() {
        root = &scene.Spawn("PF_LockedCabin", {-6.3f, 0, 1.4f});
        scene.Frames(2);
        cabin = root->GetComponent<ToiletHeadCabin>();
        doors = root->GetComponentInChildren<ToiletHeadCabinDoors>(true);
        locker = root->GetComponentInChildren<CabinLocker>(true);
        head = root->GetComponentInChildren<ToiletHead>(true);
        prize = root->GetComponentInChildren<ToiletPrizeController>(true);
    }
    LockerButton& Wheel(int i) { return *locker->Buttons().at(static_cast<std::size_t>(i)); }
    // Press and release at one point count as a tap. The quarter second lets the step finish,
    // because a tap during a step is lost.
    void Tap(LockerButton& wheel) {
        wheel.PointerPressed({100, 100});
        wheel.PointerReleased({100, 100});
        scene.Seconds(0.25f);
    }
    // Relies on the wheels starting at 0: the first gets one tap, the second two, the third three
    // and the fourth four, which makes "1234".
    void EnterCode() {
        for (int i = 0; i < 4; ++i) {
            for (int step = 0; step <= i; ++step) {
                Tap(Wheel(i));
            }
        }
    }
    void TapLock() {
        Clickable(*root, "LockTrigger").Click();
        scene.Frames(2);
    }
    std::string State() { return scene.game.State(); }

    Testing::BathScene scene;
    engine::GameObject* root = nullptr;
    ToiletHeadCabin* cabin = nullptr;
    ToiletHeadCabinDoors* doors = nullptr;
    CabinLocker* locker = nullptr;
    ToiletHead* head = nullptr;
    ToiletPrizeController* prize = nullptr;
};

TEST_F(LockedCabinTest, TheWheelsStepByTapAndSwipeAndWrapBothWays) {
    Build();
    LockerButton& wheel = Wheel(0);
    struct Case {
        const char* name;
        float releaseDy;  // release y minus press y; y grows upward
        int expected;
    };
    // The cases share one wheel, so each expected number builds on the last: 0 goes to 1, 2, back
    // to 1, then 2 and 3. Movement under 20 pixels is still a tap and steps forward; from 20
    // pixels on, an upward swipe steps back and a downward one forward.
    const Case cases[] = {
        {"a tap", 0, 1},          {"19 pixels up", 19, 2},    {"20 pixels up", 20, 1},
        {"a swipe down", -60, 2}, {"19 pixels down", -19, 3},
    };
    Tap(wheel);
    EXPECT_EQ(wheel.CurrentValue(), 0) << "a wheel of a closed lock view ignores taps";
    TapLock();
    for (const Case& c : cases) {
        wheel.PointerPressed({200, 300});
        wheel.PointerReleased({200, 300 + c.releaseDy});
        scene.Seconds(0.25f);
        EXPECT_EQ(wheel.CurrentValue(), c.expected) << c.name;
    }
    // Back from 3 past the first number to the last, and forward past the last to the first.
    for (int i = 0; i < 4; ++i) {
        wheel.PointerPressed({200, 300});
        wheel.PointerReleased({200, 360});
        scene.Seconds(0.25f);
    }
    EXPECT_EQ(wheel.CurrentValue(), 9);
    Tap(wheel);
    EXPECT_EQ(wheel.CurrentValue(), 0);
    // A tap during a step is dropped.
    wheel.PointerPressed({1, 1});
    wheel.PointerReleased({1, 1});
    wheel.PointerPressed({1, 1});
    wheel.PointerReleased({1, 1});
    scene.Seconds(0.25f);
    EXPECT_EQ(wheel.CurrentValue(), 1);
}

TEST_F(LockedCabinTest, TheRightDigitsInAnotherOrderKeepItShut) {
    Build();
    TapLock();
    for (int i = 0; i < 4; ++i) {
        // Taps fall from four to one, so the wheels end at 4, 3, 2, 1: the digits of the code, but
        // "4321" when read in order.
        for (int step = 0; step < 4 - i; ++step) {
            Tap(Wheel(i));
        }
    }
    EXPECT_FALSE(locker->IsOpen());
}

TEST_F(LockedCabinTest, TheCodeOpensTheCabinTheHeadSingsTheFlushEndsItAndLeavingGivesThePrize) {
    Build();
    EXPECT_TRUE(doors->IsBlocked());
    engine::LogCapture log;
    TapLock();
    EXPECT_EQ(State(), "InteractionZoneState");
    EXPECT_TRUE(log.Contains("Interaction start by:game::Locations::Bath::SkibidiCabin::ToiletHeadCabin"));
    TapLock();  // a second tap on an open lock view does nothing
    EnterCode();
    // The lock opens with the last digit itself; the doors need the following 1.5 s.
    EXPECT_TRUE(locker->IsOpen());
    EXPECT_TRUE(cabin->LockState());
    EXPECT_FALSE(locker->GetGameObject().ActiveSelf());
    scene.Seconds(1.5f);
    EXPECT_FALSE(doors->IsClosed().Value()) << "the doors open after the lock's particles";
    EXPECT_TRUE(head->Shown());
    Clickable(*root, "SkibidiToilet/Flush").Click();
    scene.Seconds(0.1f);
    // The head counts as gone right after the flush, while it is given two more seconds to leave
    // the view.
    EXPECT_FALSE(cabin->SkibidiExist().Value());
    scene.Seconds(2.0f);
    EXPECT_FALSE(head->Shown());
    EXPECT_EQ(State(), "DefaultGameplayState");
    // The prize comes after the interaction has ended, so the clock runs on past the return to
    // default gameplay.
    scene.Seconds(2.5f);
    EXPECT_TRUE(prize->PrizeCreated());
    EXPECT_EQ(scene.Customization().FoundCustomizationItems(),
              Customization::FoundItemsList{Customization::CustomizationItemType::Panama});
    // Marked when handed over: the next visits rest.
    EXPECT_EQ(scene.rewards->marks, std::vector<ObjectiveType>{ObjectiveType::SkibidiToilet});
    EXPECT_FALSE(root->GetTransform().Find("SkibidiToilet")->GetGameObject().ActiveSelf());
    EXPECT_TRUE(root->GetTransform().Find("DefaultToilet")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(doors->IsClosed().Value()) << "the doors stay open";
    // Closing and opening again shows no head and raises no interaction.
    doors->ChangeState();
    scene.Seconds(0.7f);
    doors->ChangeState();
    scene.Seconds(0.7f);
    EXPECT_FALSE(head->Shown());
    EXPECT_NE(State(), "InteractionZoneState");
}

TEST_F(LockedCabinTest, AnUnlockedSaveHidesTheLockAndTheCooldownShowsNoHead) {
    scene.saving->GetPackage<bool>(ToiletHeadCabin::SAVE_KEY_FOR_LOCK, false)->SetItem(true);
    // Used and resting together describe a prize already won whose cooldown still runs. The doors
    // then work as plain doors, and no second prize is made.
    scene.rewards->used.insert(ObjectiveType::SkibidiToilet);
    scene.rewards->resting.insert(ObjectiveType::SkibidiToilet);
    Build();
    EXPECT_FALSE(locker->GetGameObject().ActiveSelf());
    EXPECT_FALSE(root->GetTransform().Find("LockTrigger")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(doors->IsBlocked());
    EXPECT_TRUE(cabin->PrizeState());
    doors->ChangeState();
    scene.Seconds(1.5f);
    EXPECT_FALSE(doors->IsClosed().Value());
    EXPECT_FALSE(head->Shown());
    EXPECT_NE(State(), "InteractionZoneState");
    EXPECT_FALSE(prize->PrizeCreated());
    // In contrast to the visit that wins the prize, the toilet is not swapped here.
    EXPECT_TRUE(root->GetTransform().Find("SkibidiToilet")->GetGameObject().ActiveSelf());
}

TEST_F(LockedCabinTest, LeavingWithTheLockShutShowsItsTriggerAgainAndSavesNothing) {
    Build();
    TapLock();
    Tap(Wheel(0));
    // Leaves through the screen's close button after one wheel has moved, so the code is still
    // incomplete.
    scene.game.Screen()->HandleCloseButtonClick();
    scene.Seconds(1.0f);
    EXPECT_EQ(State(), "DefaultGameplayState");
    EXPECT_TRUE(root->GetTransform().Find("LockTrigger")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Wheel(0).IsEnabled());
    EXPECT_FALSE(cabin->LockState());
    EXPECT_EQ(Wheel(0).CurrentValue(), 1) << "the wheels keep their positions within the visit";
}

TEST_F(LockedCabinTest, FlushingBeforeTheHeadIsOutSkipsTheSoundAndStillEnds) {
    scene.saving->GetPackage<bool>(ToiletHeadCabin::SAVE_KEY_FOR_LOCK, false)->SetItem(true);
    Build();
    doors->ChangeState();
    // Three frames are enough to enter the interaction but leave the head no time to come out,
    // which is the moment this test needs for the flush.
    scene.Frames(3);
    EXPECT_EQ(State(), "InteractionZoneState") << "doors opened by hand enter the interaction";
    Clickable(*root, "SkibidiToilet/Flush").Click();
    scene.Seconds(0.3f);
    EXPECT_EQ(State(), "DefaultGameplayState");
    scene.Seconds(1.0f);
    EXPECT_FALSE(root->GetTransform().Find("LockTrigger")->GetGameObject().ActiveSelf())
        << "leaving an unlocked cabin brings no lock trigger back";
}

TEST_F(LockedCabinTest, TheDoorsRattleWhileBlockedAndDropClicksDuringASwing) {
    Build();
    // Blocked doors still become busy for the rattle, but their published state must stay closed.
    doors->ChangeState();
    EXPECT_TRUE(doors->Busy());
    scene.Seconds(0.3f);
    EXPECT_TRUE(doors->IsClosed().Value());
    doors->SetBlockState(false);
    std::vector<float> seenAtChange;
    // The first entry comes from subscribing and the second from the opening. The call made 0.2 s
    // into the swing must be dropped, or the list would not stay at two.
    auto subscription = doors->IsClosed().Subscribe([&](bool) {
        seenAtChange.push_back(root->GetTransform().Find("Doors/LeftDoor")->LocalEulerAngles().y);
    });
    doors->ChangeState();
    scene.Seconds(0.2f);
    doors->ChangeState();
    scene.Seconds(0.5f);
    EXPECT_FALSE(doors->IsClosed().Value());
    ASSERT_EQ(seenAtChange.size(), 2u);
    EXPECT_NEAR(seenAtChange[1], 0.0f, 0.01f) << "published before the leaves move";
    EXPECT_FLOAT_EQ(root->GetTransform().Find("Doors/LeftDoor")->LocalScale().x,
                    ToiletHeadCabinDoors::OPEN_SCALE_X);
    // With interaction switched off, the next call must leave the doors open even though they are
    // idle and unblocked.
    doors->SetInteractionState(false);
    doors->ChangeState();
    scene.Seconds(0.7f);
    EXPECT_FALSE(doors->IsClosed().Value());
    // The callback refers to local variables, so it is removed before they go out of scope.
    subscription->Dispose();
}

TEST_F(LockedCabinTest, EveryWheelStartsOnANumberOfItsListThatDoesNotShowTheCode) {
    Build();
    std::string shown;
    for (const auto& wheel : locker->Buttons()) {
        bool found = false;
        // A starting number missing from the wheel's list would have no angle to show it at.
        for (const LockRotationValue& value : wheel->Angles()) {
            found = found || value.Number == wheel->InitialNumber();
        }
        EXPECT_TRUE(found) << wheel->Name();
        shown += std::to_string(wheel->CurrentValue());
    }
    EXPECT_EQ(locker->Buttons().size(), 4u);
    EXPECT_NE(shown, "1234");
}

TEST_F(LockedCabinTest, TheToiletPlaceReadsTheCabinsAndOpensAClosedOneWhenTheCatLeaves) {
    scene.saving->GetPackage<bool>(ToiletHeadCabin::SAVE_KEY_FOR_LOCK, false)->SetItem(true);
    Build();
    // The doors supply the closed state here and the cabin supplies the head's. The head is alive,
    // so the place cannot be clicked.
    FakeToiletPlace lockedPlace(*doors, cabin);
    EXPECT_EQ(lockedPlace.layer, "Default");
    EXPECT_FALSE(lockedPlace.clickable);
    lockedPlace.CatLeaves(nullptr, doors);
    scene.Seconds(0.7f);
    EXPECT_EQ(lockedPlace.layer, "Interactable");

    // The draw is fixed before the spawn so that this cabin comes up with the man inside, which is
    // what keeps the collider off.
    scene.Toilets().SetDraw(0.3f, 0);
    engine::GameObject& cabinRoot = scene.Spawn("PF_ToiletCabin", {2, 0, 1.4f});
    scene.Frames(2);
    auto* withMan = cabinRoot.GetComponent<Props::Cabin>();
    FakeToiletPlace manPlace(*withMan, nullptr);
    EXPECT_FALSE(manPlace.ColliderOn());
    EXPECT_EQ(manPlace.layer, "Default");
    manPlace.CatLeaves(withMan, nullptr);
    scene.Seconds(0.7f);
    EXPECT_EQ(manPlace.layer, "Interactable");
}

TEST_F(LockedCabinTest, ReleasedWithItsLocationNothingRunsOnAndTheZoneIsGone) {
    Build();
    TapLock();
    EnterCode();
    // Stops between the lock opening and the doors, while follow-up steps are still pending. The
    // three seconds after the destruction would be enough for the doors to open, so anything still
    // running would have time to show itself.
    scene.Seconds(0.2f);
    engine::Object::Destroy(*root);
    scene.Seconds(3.0f);
    EXPECT_EQ(State(), "DefaultGameplayState");
    EXPECT_TRUE(scene.rewards->marks.empty());
}

}  // namespace
}  // namespace game::Locations::Bath::SkibidiCabin
