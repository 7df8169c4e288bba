/*
 * Opens and closes the shop on a real cat and a real street location and compares camera, input,
 * animation block and cat before and after. The fixture notes the camera's parent and mask before
 * the first opening, and those are what a closed shop must bring back. Frames are stepped by hand,
 * which lets a test stop between the waits of the opening.
 */
#include "game/Player/Cat/CustomizationShopInteraction.h"

#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Player/Cat/Testing/CatTestScene.h"
#include "game/World/CatInteractableObjectsBase/PlaceFakes_test.h"

namespace game::Cat {
namespace {

using engine::Vector3;

// The real cat on the test stage and the street location's customisation view (its markers, mask and
// duration come from the location's template).
class CustomizationShopInteractionTest : public ::testing::Test {
protected:
    CustomizationShopInteractionTest() {
        // Installed and started before the location is instantiated, because its components are
        // injected from this container.
        places.Install(*placesContainer);  // what the street's rides are given; they are not played here
        placesContainer->Start();
        location = &scene.assets.Instantiate(scene.assets.LoadTemplate("PF_Street_Location"), {},
                                             placesContainer.get());
        // Gives the new location time to start its components and subscribe to the shop; an
        // opening before that could go unnoticed.
        scene.Frames(2);
        camera = scene.stage.Camera;
        rig = camera->GetTransform().Parent();
        startMask = camera->CullingMask();
        // Placed off the path, at z 0.4, so the tests can see the interaction state bring it to z
        // 0.
        scene.cat->GetTransform().SetPosition({1.2f, 0.0f, 0.4f});
    }

    void Shop(bool open) { customization().IsCustomizationShopActive().Execute(open); }
    Customization::ICustomizationService& customization() {
        return *scene.container->Resolve<Customization::ICustomizationService>();
    }
    InputRelated::InputState Input() {
        return scene.container->Resolve<InputRelated::IInputStateService>()->CurrentInputState().Value();
    }
    bool AnimationBlocked() { return scene.animations().IsBlockSetAnimation().Value(); }
    engine::Transform& Marker(const char* path) const { return *location->GetTransform().Find(path); }
    // The street's portrait layers: the cat and what it wears or is being dressed in, not the stage.
    static engine::LayerMask PortraitMask() {
        return engine::LayerMask::GetMask({"Cat", "Customizable", "CustomizationOnCat"});
    }
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(Vector3::Distance(a, b), 0.0f, 1e-3f) << a.x << "," << a.y << "," << a.z;
    }
    // The camera is as it was before the shop opened: its own parent, perspective, the first mask.
    void ExpectCameraRestored() const {
        EXPECT_EQ(camera->GetTransform().Parent(), rig);
        EXPECT_FALSE(camera->Orthographic());
        EXPECT_EQ(camera->CullingMask(), startMask);
    }

    // Declared first because the child container is created from it; it is also destroyed last,
    // after the things that depend on it.
    Testing::CatTestScene scene;
    CatInteractableObjectsBase::Testing::PlaceStandIns places;
    std::shared_ptr<engine::DiContainer> placesContainer = scene.container->CreateChild();
    engine::GameObject* location = nullptr;
    engine::Camera* camera = nullptr;
    engine::Transform* rig = nullptr;
    engine::LayerMask startMask;
};

TEST_F(CustomizationShopInteractionTest, TheOpenShopShowsAPortraitOfTheCatAndClosingItPutsEverythingBack) {
    Shop(true);
    // No frame has run yet: blocking the input, changing the state and placing the cat happen
    // within the call that opens the shop.
    EXPECT_EQ(Input(), InputRelated::InputState::BLOCK);
    EXPECT_EQ(scene.State(), "CatInteractionState");
    EXPECT_EQ(scene.cat->GetTransform().Position(), Vector3(1.2f, 0.0f, 0.0f));
    EXPECT_FALSE(camera->Orthographic()) << "the portrait waits two ends of frame";

    scene.Frames(2);
    EXPECT_TRUE(AnimationBlocked());
    EXPECT_EQ(camera->GetTransform().Parent(), &scene.cat->GetTransform());
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 1.36f);
    EXPECT_EQ(camera->CullingMask(), PortraitMask());
    // Kept in a variable because the last check needs it after the shop is closed.
    const float rootX = scene.RootBody().x;
    EXPECT_FLOAT_EQ(Marker("CustomizationView/Start").Position().x, rootX)
        << "the return point is at the cat's x";
    // Long enough for the zoom to end, so the camera can be compared with the target marker
    // itself.
    scene.Seconds(0.35f);
    ExpectNear(camera->GetTransform().Position(), Marker("CustomizationView/Start/Need").Position());
    EXPECT_EQ(Input(), InputRelated::InputState::BLOCK) << "input stays blocked while the shop is open";
    EXPECT_EQ(scene.State(), "CatInteractionState");

    Shop(false);
    EXPECT_EQ(Input(), InputRelated::InputState::INPUT);
    EXPECT_EQ(scene.State(), "CatIdleState");
    EXPECT_EQ(scene.cat->GetTransform().Position(), Vector3(1.2f, 0.0f, 0.0f))
        << "where it stood once its interaction state had put it on the path";
    EXPECT_FALSE(AnimationBlocked());
    // Checked without running a frame: parent, projection and mask return at once, while the
    // position still has to travel.
    ExpectCameraRestored();
    EXPECT_EQ(Marker("CustomizationView/Start").Position(), Marker("CustomizationView").Position());
    scene.Seconds(0.35f);
    // The camera comes back to the x of the cat's root, since the return point was aligned with it
    // on opening, and takes y and z from the start marker.
    ExpectNear(camera->GetTransform().Position(), Vector3(rootX, 1.0f, -4.5f));
}

// Closes the shop at each of the two waits: after 0 frames the first is pending, after 1 frame the
// second. After 2 the portrait would already be shown, which the test above covers.
TEST_F(CustomizationShopInteractionTest, ClosingTheShopBeforeThePortraitCancelsItsPendingSteps) {
    for (int frames : {0, 1}) {
        SCOPED_TRACE(frames == 0 ? "closed before the first end of frame" : "closed between the two");
        const Vector3 cameraBefore = camera->GetTransform().Position();
        Shop(true);
        scene.Frames(frames);
        Shop(false);
        // Runs past both waits, so a step that had escaped the cancellation would have changed the
        // camera by now.
        scene.Frames(3);
        ExpectCameraRestored();
        // Compared exactly, as even a zoom back to nearly the same place would mean that the
        // camera had been moved.
        EXPECT_EQ(camera->GetTransform().Position(), cameraBefore) << "the camera never left";
        EXPECT_EQ(Input(), InputRelated::InputState::INPUT);
        EXPECT_FALSE(AnimationBlocked());
        EXPECT_EQ(scene.State(), "CatIdleState");
        // The second pass starts where the first one left the cat, at z 0, and so also shows that
        // repeated openings do not shift it.
        EXPECT_EQ(scene.cat->GetTransform().Position(), Vector3(1.2f, 0.0f, 0.0f));
    }
}

TEST_F(CustomizationShopInteractionTest, AClosingWithoutAnOpeningChangesNothing) {
    // Uses a place of its own, with z off the path, so that both a rollback and a change of state
    // that moves the cat would be noticed.
    scene.cat->GetTransform().SetPosition({-2.0f, 0.0f, 0.3f});
    Shop(false);
    EXPECT_EQ(scene.cat->GetTransform().Position(), Vector3(-2.0f, 0.0f, 0.3f));
    EXPECT_EQ(scene.State(), "CatIdleState");
}

}  // namespace
}  // namespace game::Cat
