/*
 * Runs the item flights against a test scene with a fake location service, stepping time by frames
 * and checking positions, callbacks and the location lock at chosen moments. The checks rely on
 * the flight's timing: 0.75 s of travel, then a pulse of twice 0.125 s, so a button flight ends at
 * 1.0 s. Expected landing points come from projecting the same pixel through the scene's main
 * camera.
 */
#include "game/Player/CameraRelated/Services/CollectableObjectMovementService.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/LayerMask.h"
#include "game/Player/CameraRelated/Testing/CameraTestScene.h"

namespace game::CameraRelated::Services {
namespace {

using Testing::CameraTestScene;

class CollectableObjectMovementServiceTest : public ::testing::Test {
protected:
    CollectableObjectMovementServiceTest() {
        button = &engine::GameObject::Create("CustomizationButton").GetTransform();
        button->SetPosition({700, 500, 0});  // a screen-space canvas element: pixels
        // Has to be set before the button is handed over, because the service records the scale at
        // that moment. A value other than one shows that the pulse returns to the recorded scale.
        button->SetLocalScale({2, 2, 2});
        Movement().SetCustomizationButtonTransform(*button);
    }

    CollectableObjectMovementService& Movement() { return scene.Get<CollectableObjectMovementService>(); }

    engine::Transform& Item(const char* name = "Item") {
        engine::Transform& item = engine::GameObject::Create(name).GetTransform();
        item.SetPosition({-1, 0.5f, 0});
        return item;
    }

    // The world point on z = 0 behind a screen pixel of the main camera.
    engine::Vector3 Behind(const engine::Vector3& pixel) const {
        return CameraTestScene::DragPlanePoint(*scene.camera, pixel);
    }

    bool Changeable() const { return scene.location->ChangeAllowed; }

    CameraTestScene scene;
    engine::Transform* button = nullptr;
};

TEST_F(CollectableObjectMovementServiceTest,
       AButtonFlightCallsBackOnArrivalThenPulsesTheButtonThenFreesTheLocation) {
    engine::Transform& item = Item();
    int arrived = 0;
    Movement().MoveToCustomizationButton(item, [&] { ++arrived; });
    EXPECT_FALSE(Changeable());

    // 0.7 s is just before the arrival at 0.75 s, and the next step to 0.8 s is just after it.
    scene.Seconds(0.7f);
    EXPECT_EQ(arrived, 0);
    scene.Seconds(0.1f);
    EXPECT_EQ(arrived, 1);
    const engine::Vector3 target = Behind({700, 500, 0});
    EXPECT_NEAR(target.z, 0.0f, 1e-4f);
    EXPECT_LT(engine::Vector3::Distance(item.Position(), target), 1e-3f);
    EXPECT_FALSE(Changeable()) << "the pulse still runs";

    float largest = 0;
    for (int i = 0; i < 5; ++i) {  // to 0.9 s
        scene.Frame();
        largest = std::max(largest, button->LocalScale().x);
    }
    // The peak of 2.6 falls at 0.875 s, between two sampled frames, so the largest value seen may
    // be a little lower.
    EXPECT_NEAR(largest, 2.0f * 1.3f, 0.1f);
    EXPECT_FALSE(Changeable());
    // Reaches 1.04 s, just past the end of the pulse at 1.0 s, where the lock is given back.
    scene.Seconds(0.14f);
    EXPECT_TRUE(Changeable());
    EXPECT_FLOAT_EQ(button->LocalScale().x, 2.0f);
    EXPECT_EQ(arrived, 1);
}

TEST_F(CollectableObjectMovementServiceTest, TheItemAndItsChildrenStopTakingRaycastsButNotItsGrandchildren) {
    const int ignore = engine::LayerMask::NameToLayer(CollectableObjectMovementService::RAYCAST_IGNORE_LAYER);
    ASSERT_GE(ignore, 0);
    engine::Transform& item = Item();
    engine::GameObject& child = engine::GameObject::Create("Child", &item);
    engine::GameObject& grandchild = engine::GameObject::Create("Grandchild", &child.GetTransform());
    // The layers change inside this call, so no frame is needed before checking them.
    Movement().MoveToCamera(item);
    EXPECT_EQ(item.GetGameObject().Layer(), ignore);
    EXPECT_EQ(child.Layer(), ignore);
    EXPECT_EQ(grandchild.Layer(), 0);
}

TEST_F(CollectableObjectMovementServiceTest, AFlightToTheCameraEndsThreeUnitsInFrontOfItAndCallsBack) {
    engine::Transform& item = Item();
    bool arrived = false;
    Movement().MoveToCamera(item, [&] { arrived = true; });
    EXPECT_TRUE(Changeable()) << "a camera flight does not hold the location";
    scene.Seconds(0.8f);
    EXPECT_TRUE(arrived);
    // The offset is three units along world z from the camera, which stays in place during this
    // flight.
    EXPECT_LT(engine::Vector3::Distance(item.Position(), scene.CameraPosition() + engine::Vector3(0, 0, 3)),
              1e-3f);
}

TEST_F(CollectableObjectMovementServiceTest,
       AnInventoryFlightGoesToTheCellTheBarPicksAndPulsesItFromScaleOne) {
    engine::Transform& cell = engine::GameObject::Create("Cell").GetTransform();
    cell.SetPosition({100, 50, 0});
    engine::Transform* askedFor = nullptr;
    Movement().SetInventoryFlyTarget([&](engine::Transform& item) {
        askedFor = &item;
        // The service asks this function once for each flight and passes the item, so the choice
        // of cell can depend on it.
        return &cell;
    });
    engine::Transform& item = Item();
    bool arrived = false;
    Movement().MoveToInventory(item, [&] { arrived = true; });
    EXPECT_EQ(askedFor, &item);
    scene.Seconds(0.8f);
    EXPECT_TRUE(arrived);
    EXPECT_LT(engine::Vector3::Distance(item.Position(), Behind({100, 50, 0})), 1e-3f);
    scene.Seconds(0.1f);
    // At 0.9 s the cell is on its way back from the peak of 1.3 reached at 0.875 s.
    EXPECT_GT(cell.LocalScale().x, 1.1f);
    scene.Seconds(0.2f);
    EXPECT_FLOAT_EQ(cell.LocalScale().x, 1.0f);
    EXPECT_TRUE(Changeable());
}

TEST_F(CollectableObjectMovementServiceTest, TheLocationStaysLockedUntilTheLastHoldingFlightEnds) {
    Movement().MoveToCustomizationButton(Item("First"));
    scene.Seconds(0.5f);
    Movement().MoveToCustomizationButton(Item("Second"));
    // Now at 1.1 s: the first flight ended at 1.0 s, while the second, started at 0.5 s, runs
    // until 1.5 s.
    scene.Seconds(0.6f);  // the first has ended
    EXPECT_FALSE(Changeable());
    EXPECT_EQ(Movement().LocationLocks(), 1);
    scene.Seconds(0.5f);
    EXPECT_TRUE(Changeable());
    EXPECT_EQ(Movement().LocationLocks(), 0);
}

TEST_F(CollectableObjectMovementServiceTest, ACameraFlightLandingDuringAButtonFlightLeavesTheLocationLocked) {
    Movement().MoveToCustomizationButton(Item("ToButton"));
    scene.Seconds(0.1f);
    bool prize = false;
    Movement().MoveToCamera(Item("Prize"), [&] { prize = true; });
    // Now at 0.9 s: the camera flight landed at 0.85 s, but the button flight holds its lock until
    // 1.0 s. Unlocking on landing without looking at the count would fail here.
    scene.Seconds(0.8f);
    ASSERT_TRUE(prize);
    EXPECT_FALSE(Changeable());
    scene.Seconds(0.2f);
    EXPECT_TRUE(Changeable());
}

TEST_F(CollectableObjectMovementServiceTest, AnItemDestroyedInFlightDoesNotKeepTheLocationLocked) {
    engine::Transform& item = Item();
    Movement().MoveToCustomizationButton(item);
    scene.Seconds(0.3f);
    engine::Object::Destroy(item.GetGameObject());
    // Goes past the moment the flight would have ended by itself, so a hold still counted here
    // would never be given back.
    scene.Seconds(1.0f);
    EXPECT_TRUE(Changeable());
    EXPECT_EQ(Movement().LocationLocks(), 0);
}

TEST_F(CollectableObjectMovementServiceTest, AButtonThatMovesDuringTheFlightIsReachedWhereItWasAtTheStart) {
    engine::Transform& item = Item();
    // Computed before the button moves, as the service does when it builds the sequence.
    const engine::Vector3 target = Behind(button->Position());
    Movement().MoveToCustomizationButton(item);
    scene.Seconds(0.3f);
    button->SetPosition({100, 100, 0});
    scene.Seconds(0.5f);
    EXPECT_LT(engine::Vector3::Distance(item.Position(), target), 1e-3f);
}

TEST_F(CollectableObjectMovementServiceTest, WithoutAnInventoryTargetTheItemArrivesAtOnceAndNothingIsLocked) {
    engine::Transform& item = Item();
    bool arrived = false;
    Movement().MoveToInventory(item, [&] { arrived = true; });
    // No frame has run, so the callback must have come from inside the call itself.
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(Changeable());
    EXPECT_EQ(Movement().LocationLocks(), 0);
}

}  // namespace
}  // namespace game::CameraRelated::Services
