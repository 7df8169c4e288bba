/*
 * Checks the camera service by running simulated frames and reading the camera's position. One
 * fixture drags a plain prop at chosen screen positions; the other uses the real cat, whose drag
 * state decides when the zoom starts and the following ends. Waits are chosen just longer than a
 * zoom or glide to see its end, or about half as long to see it under way.
 */
#include "game/Player/CameraRelated/Services/OffsetCameraService.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Object.h"
#include "game/Player/CameraRelated/Testing/CameraTestScene.h"
#include "game/Player/Cat/Cat.h"
#include "game/Player/Cat/Testing/CatTestScene.h"

namespace game::CameraRelated::Services {
namespace {

using Testing::CameraTestScene;

// Props (no cat in the scene): the camera rests at (0, 1, -5) on an 800 x 600 screen, so the active zone
// is the whole width, centred on x 400.
class OffsetCameraServiceTest : public ::testing::Test {
protected:
    // A frame runs before the first Connect, which takes the stored rest z for a prop's zoom goal
    // at once.
    OffsetCameraServiceTest() {
        scene.Frame();
        prop = &engine::GameObject::Create("Prop").GetTransform();
    }

    OffsetCameraService& Offset() { return scene.Get<OffsetCameraService>(); }

    // Keeps the prop at a screen x, 5 units in front of the camera (as the finger holds it).
    void HoldAt(float screenX) { prop->SetPosition(scene.camera->ScreenToWorldPoint({screenX, 300, 5})); }
    // The prop is placed anew before each frame: the camera pans and zooms, so a fixed world
    // position would drift across the screen.
    void HoldFrames(float screenX, int frames) {
        for (int i = 0; i < frames; ++i) {
            HoldAt(screenX);
            scene.Frame();
        }
    }

    CameraTestScene scene;
    engine::Transform* prop = nullptr;
};

TEST_F(OffsetCameraServiceTest, PickingUpAPropPullsTheCameraBackAtOnceAndReleasingGlidesItBack) {
    HoldAt(400);
    Offset().Connect(*prop);
    // Half of the 0.4 s zoom, so z must lie strictly between rest and goal.
    scene.Seconds(0.2f);
    EXPECT_LT(scene.CameraPosition().z, -5.0f);
    EXPECT_GT(scene.CameraPosition().z, -5.6f);
    // 0.42 s in total, just past the end of the zoom.
    scene.Seconds(0.22f);
    EXPECT_FLOAT_EQ(scene.CameraPosition().z, -5.0f - OffsetCameraService::PROPS_DRAG_ZOOM_OFFSET);

    // Moves the camera off its rest x and y, to show that the glide restores the height but keeps
    // x at 2.
    scene.SetCameraX(2.0f);
    scene.camera->GetTransform().SetPosition({2.0f, 1.3f, scene.CameraPosition().z});
    Offset().Disconnect();
    scene.Seconds(0.2f);
    EXPECT_LT(scene.CameraPosition().z, -5.0f);
    scene.Seconds(0.22f);
    EXPECT_FALSE(Offset().IsConnected());
    const engine::Vector3 rest = scene.CameraPosition();
    EXPECT_FLOAT_EQ(rest.x, 2.0f);
    EXPECT_FLOAT_EQ(rest.y, 1.0f);
    EXPECT_FLOAT_EQ(rest.z, -5.0f);
}

TEST_F(OffsetCameraServiceTest, APropDraggedOutwardPansThatWaySlowlyFirstThenFasterAsTheReferenceCreeps) {
    struct Case {
        float pickedAt;
        float heldAt;
        float direction;
    };
    // Mirror images about x 400. Both are picked up 200 pixels from the centre and held 40 pixels
    // further out, so the reference starts 160 pixels from the centre and the strength at 0.6 -
    // 0.4 = 0.2.
    const Case cases[] = {{600, 640, 1.0f}, {200, 160, -1.0f}};
    for (const Case& c : cases) {
        scene.SetCameraX(0);
        HoldAt(c.pickedAt);
        Offset().Connect(*prop);
        HoldFrames(c.heldAt, 2);
        const float early = Offset().MovementSpeedMultiplierX();
        EXPECT_LT(std::abs(early), 0.01f) << "inside the dead zone";
        const float startX = scene.CameraPosition().x;
        HoldFrames(c.heldAt, 100);  // 2 s: the reference creeps 80 px toward the centre
        // The reference is now about 80 pixels from the centre: strength 0.6 - 0.2 = 0.4,
        // multiplier about 0.007.
        const float middle = Offset().MovementSpeedMultiplierX();
        // At 40 pixels a second the 160 pixels take 4 s, so 5 s in total is enough and the full
        // 0.6 counts.
        HoldFrames(c.heldAt, 150);  // 3 s more: the reference has reached the centre
        const float later = Offset().MovementSpeedMultiplierX();
        EXPECT_GT(middle * c.direction, std::abs(early));
        EXPECT_GT(later * c.direction, middle * c.direction);
        EXPECT_NEAR(later * c.direction, 0.11f, 0.01f) << "1 - e^-((1.5 * 0.6^2)^3.5)";
        EXPECT_GT((scene.CameraPosition().x - startX) * c.direction, 0.0f) << "held at " << c.heldAt;
        Offset().Disconnect();
        // Outlasts the 0.4 s glide, so the next case starts from the rest depth.
        scene.Seconds(0.5f);
    }
}

TEST_F(OffsetCameraServiceTest, WithItemScrollDisabledTheCameraDoesNotPan) {
    HoldAt(600);
    Offset().DisableItemScroll();
    Offset().Connect(*prop);
    // Held 390 of 400 pixels from the centre, the strength ends at 0.975 and the multiplier near
    // 0.97. A still camera is thus due to the switch, not to a weak pan.
    HoldFrames(790, 100);
    EXPECT_GT(Offset().MovementSpeedMultiplierX(), 0.5f);
    EXPECT_FLOAT_EQ(scene.CameraPosition().x, 0.0f);

    // Switched on in the middle of the drag: the pan must start without a new Connect.
    Offset().EnableItemScroll();
    HoldFrames(790, 5);
    EXPECT_GT(scene.CameraPosition().x, 0.0f);
}

TEST_F(OffsetCameraServiceTest, ADestroyedDraggedObjectEndsTheFollowingOnTheNextFrame) {
    HoldAt(600);
    Offset().Connect(*prop);
    HoldFrames(790, 10);
    ASSERT_TRUE(Offset().IsConnected());
    // Nobody calls Disconnect here; FollowFrame has to notice the lost object itself. prop points
    // to a destroyed object from here on and must not be used again.
    engine::Object::Destroy(prop->GetGameObject());
    scene.Frames(2);
    EXPECT_FALSE(Offset().IsConnected());
    EXPECT_FLOAT_EQ(Offset().MovementSpeedMultiplierX(), 0.0f);
    // Longer than the 0.4 s glide that the lost object sets off.
    scene.Seconds(0.5f);
    EXPECT_FLOAT_EQ(scene.CameraPosition().z, -5.0f);
}

TEST_F(OffsetCameraServiceTest, TranslateStepsSidewaysWithinTheBordersAndRefusesInvertedBorders) {
    Offset().Translate(1);
    // Speed 10 times TRANSLATE_STEP 0.3 times one frame's time; the 10 repeats the service's
    // private speed and has to change with it.
    EXPECT_NEAR(scene.CameraPosition().x, 10 * 0.3f * CameraTestScene::FRAME, 1e-5f);
    // One step from here would pass x 10, so the clamp has to act.
    scene.SetCameraX(9.99f);
    Offset().Translate(1);
    EXPECT_FLOAT_EQ(scene.CameraPosition().x, 10.0f) << "the location's own border, no margin";

    scene.SetCameraX(0);
    // minX 3 lies above maxX -3.
    scene.location->Borders = {GameLocations::LocationType::STREET, 3.0f, -3.0f, 0.0f, 6.0f};
    EXPECT_THROW(Offset().Translate(-1), std::invalid_argument);
    EXPECT_LT(scene.CameraPosition().x, 0.0f) << "the step itself was taken";
}

TEST_F(OffsetCameraServiceTest, ResetPositionStopsTheZoomAndPutsTheCameraAtRestAtOnce) {
    HoldAt(400);
    Offset().Connect(*prop);
    // Stops halfway through the zoom, so a tween left running would still change z.
    scene.Seconds(0.2f);
    scene.SetCameraX(1.5f);
    Offset().ResetPosition();
    EXPECT_EQ(scene.CameraPosition(), engine::Vector3(1.5f, 1, -5));
    EXPECT_EQ(Offset().GetCurrentDefaultPosition(), engine::Vector3(1.5f, 1, -5));
    // Second round: the reset now has to stop the glide that Disconnect has just started. The 0.5
    // s wait would show a glide still at work.
    Offset().Disconnect();
    Offset().ResetPosition();
    scene.Seconds(0.5f);
    EXPECT_EQ(scene.CameraPosition(), engine::Vector3(1.5f, 1, -5));
}

// The cat: the real cat on the stand-in stage, whose camera is the main camera.
class OffsetCameraCatTest : public ::testing::Test {
protected:
    // The rest position is read from the scene, so the cat tests compare against it and not
    // against fixed numbers.
    OffsetCameraCatTest() {
        scene.Frames(2);
        camera = engine::Camera::Main();
        rest = camera->GetTransform().Position();
    }

    OffsetCameraService& Offset() { return *scene.container->Resolve<OffsetCameraService>(); }
    // Lifts the cat by its head and stores the point where Hold keeps the finger. A failed ASSERT
    // leaves this helper but not the calling test, so a caller that depends on the state checks it
    // again.
    void EnterDrag() {
        scene.Press(Cat::BodyPartType::Head);
        scene.DragTo({0, 1.3f, 0});
        scene.DragTo({0, 1.3f, 0});
        ASSERT_EQ(scene.State(), "CatDragState");
        hold = scene.cat->DragRigidbody().Position() + engine::Vector3(0, 1.0f, 0);
    }
    // Frames with the finger holding the lifted cat where it is.
    void Hold(float seconds) {
        // Adding 0.5 rounds to the nearest count: a quotient of 14.999 gives 15 frames, not 14.
        for (int i = 0; i < static_cast<int>(seconds / Cat::Testing::CatTestScene::FRAME + 0.5f); ++i) {
            scene.input().PointerDrag(hold + engine::Vector3(0, 0.8f, 0), hold);
            scene.Frame();
        }
    }
    engine::Vector3 CameraPosition() const { return camera->GetTransform().Position(); }

    Cat::Testing::CatTestScene scene;
    engine::Camera* camera = nullptr;
    engine::Vector3 rest;
    engine::Vector3 hold;
};

TEST_F(OffsetCameraCatTest, TheCatPullsTheCameraBackOnlyOnceItIsLiftedIntoItsDragState) {
    scene.Press(Cat::BodyPartType::Head);
    // Connected while the cat is pressed but not yet lifted. The 0.7 s that follow exceed the 0.6
    // s zoom, so one started too early would show in z.
    Offset().Connect(scene.BodyOf(Cat::BodyPartType::Head).GetTransform());
    scene.Seconds(0.7f);
    EXPECT_FLOAT_EQ(CameraPosition().z, rest.z) << "pressed, not lifted";

    scene.DragTo({0, 1.3f, 0});
    scene.DragTo({0, 1.3f, 0});
    ASSERT_EQ(scene.State(), "CatDragState");
    hold = scene.cat->DragRigidbody().Position() + engine::Vector3(0, 1.0f, 0);
    // Half of the cat's 0.6 s zoom; the next hold brings the total to 0.7 s, past its end.
    Hold(0.3f);
    EXPECT_LT(CameraPosition().z, rest.z);
    EXPECT_GT(CameraPosition().z, rest.z - OffsetCameraService::CAT_DRAG_ZOOM_OFFSET);
    Hold(0.4f);
    ASSERT_EQ(scene.State(), "CatDragState");
    EXPECT_NEAR(CameraPosition().z, rest.z - OffsetCameraService::CAT_DRAG_ZOOM_OFFSET, 1e-4f);

    // The test does not call Disconnect: FollowFrame must end the connection when the cat leaves
    // its drag state.
    scene.Release();
    scene.Frames(2);
    EXPECT_NE(scene.State(), "CatDragState");
    EXPECT_FALSE(Offset().IsConnected()) << "the cat left its drag state";
}

TEST_F(OffsetCameraCatTest, TheCatHeldHighRaisesTheCameraNoMoreThanTheLocationAllowsAndNeverBelowRest) {
    // A handle on the cat's layer counts as the cat.
    engine::GameObject& handle = engine::GameObject::Create("CatHandle");
    // The layer alone makes Connect take the handle for the cat. The test can thus choose the
    // height on screen while the real cat supplies the drag state.
    handle.SetLayer(scene.cat->CatLayer());
    // Places the handle from the camera's present view in each frame, since the camera rises and
    // sinks under it, and keeps the finger on the real cat so that its drag state lasts.
    auto holdAt = [&](float screenY, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / Cat::Testing::CatTestScene::FRAME); ++i) {
            handle.GetTransform().SetPosition(camera->ScreenToWorldPoint(
                {engine::Screen::Width() / 2.0f, screenY * engine::Screen::Height(), 4}));
            scene.input().PointerDrag(hold + engine::Vector3(0, 0.8f, 0), hold);
            scene.Frame();
        }
    };
    struct Case {
        GameLocations::LocationType location;
        float maxRise;
    };
    // The expected rises repeat the service's private table of limits, so a change there has to be
    // made here too.
    const Case cases[] = {{GameLocations::LocationType::BATHROOM, 0.3f},
                          {GameLocations::LocationType::STREET, 0.5f},
                          {GameLocations::LocationType::BASEMENT, 0.3f},
                          {GameLocations::LocationType::MALL, 0.5f}};
    for (const Case& c : cases) {
        scene.location->Location.SetValue(c.location);  // resets the cat
        scene.Frames(5);
        EnterDrag();
        Offset().Connect(handle.GetTransform());
        // Far above mid-screen the vertical multiplier is positive throughout, so the limit stops
        // the rise, not a lack of speed.
        holdAt(0.95f, 2.0f);
        ASSERT_EQ(scene.State(), "CatDragState");
        EXPECT_NEAR(CameraPosition().y, rest.y + c.maxRise, 1e-3f) << static_cast<int>(c.location);
        // Below mid-screen the multiplier turns negative, and LateTick cuts the last step to end
        // at the rest height.
        holdAt(0.05f, 2.0f);
        EXPECT_NEAR(CameraPosition().y, rest.y, 1e-4f) << "back down to rest, not below";
        scene.Release();
        scene.Frames(2);
        ASSERT_FALSE(Offset().IsConnected());
        // Lets the 0.6 s glide finish, so the next location starts with the camera at rest.
        scene.Seconds(1.0f);
    }
}

}  // namespace
}  // namespace game::CameraRelated::Services
