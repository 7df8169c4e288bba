/*
 * Drives the scroller frame by frame through a test scene with a simulated pointer and checks the
 * camera's x, the release speed and the shared camera state. Most cases press at pixel (400, 300),
 * drag a fixed number of pixels per frame and then release, lock or interrupt. Expected distances
 * are obtained by casting the same pixels onto the drag plane through the raycast camera, which
 * stays where the press put it. The scene's borders of -10 and 10 leave the camera a range from
 * -9.2 to 9.2.
 */
#include "game/Player/CameraRelated/Services/GameCameraScrollerService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Player/CameraRelated/Testing/CameraTestScene.h"

namespace game::CameraRelated::Services {
namespace {

using Testing::CameraTestScene;

class GameCameraScrollerServiceTest : public ::testing::Test {
protected:
    GameCameraScrollerService& Scroller() { return scene.Get<GameCameraScrollerService>(); }
    CameraState State() { return scene.Get<ICameraStateService>().CurrentCameraState().Value(); }

    // Where the pixel's ray from the (unmoved) camera meets the plane z = 0.
    engine::Vector3 PlanePointAt(float x, float y) {
        return CameraTestScene::DragPlanePoint(*scene.raycastCamera, {x, y, 0});
    }

    void Press(float x, float y) {
        // The pointer has to be in place first, because PointerDown reads its position for the
        // start point.
        CameraTestScene::PointAt(x, y);
        Scroller().PointerDown(CameraTestScene::DragPlane());
    }
    // The finger moves by `step` pixels along x each frame.
    void DragFrames(float& x, float step, int frames) {
        // x is the caller's variable, so a second call goes on from where the first left the
        // finger.
        for (int i = 0; i < frames; ++i) {
            x += step;
            CameraTestScene::PointAt(x, 300);
            scene.Frame();
        }
    }
    // Camera x after each of `frames` frames.
    std::vector<float> TrackX(int frames) {
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            scene.Frame();
            xs.push_back(scene.CameraPosition().x);
        }
        return xs;
    }

    CameraTestScene scene;
};

TEST_F(GameCameraScrollerServiceTest, DraggingMovesTheCameraAgainstTheFingerByTheSameDistanceOnThePlane) {
    Press(400, 300);
    EXPECT_EQ(State(), CameraState::SCROLLING);
    float x = 400;
    DragFrames(x, 10, 10);

    // Ten frames of 10 pixels take the finger from 400 to 500.
    const float fingerTravel = PlanePointAt(500, 300).x - PlanePointAt(400, 300).x;
    EXPECT_GT(fingerTravel, 0.5f);
    // The camera started at x = 0, so its position is the whole distance moved, with the opposite
    // sign to the finger's.
    EXPECT_NEAR(scene.CameraPosition().x, -fingerTravel, 1e-4f);
    EXPECT_FLOAT_EQ(scene.CameraPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(scene.CameraPosition().z, -5.0f);

    Scroller().PointerUp();
    EXPECT_EQ(State(), CameraState::DEFAULT);
    EXPECT_FALSE(Scroller().IsScrolling());
}

TEST_F(GameCameraScrollerServiceTest, AFlickCoastsTheSameWayAndSlowsAlongTheCurveToAStop) {
    Press(400, 300);
    float x = 400;
    DragFrames(x, 10, 5);
    // The distance one 10-pixel step covers on the plane, divided by the time of one frame.
    const float flickSpeed = (PlanePointAt(410, 300).x - PlanePointAt(400, 300).x) / CameraTestScene::FRAME;
    EXPECT_NEAR(Scroller().ReleaseSpeed(), flickSpeed, 1e-3f);
    Scroller().PointerUp();
    const float releasedAt = scene.CameraPosition().x;

    // The linear curve loses the whole speed over one second of curve time.
    const std::vector<float> xs = TrackX(70);
    float previous = releasedAt;
    // Low enough that the first step, which has none before it, passes the comparison.
    float previousStep = -1e9f;
    for (float cameraX : xs) {
        const float step = cameraX - previous;
        EXPECT_LE(step, 0.0f) << "the camera keeps going left, as during the drag";
        // Steps are negative, so slowing down means that they rise towards 0.
        EXPECT_GE(step, previousStep - 1e-6f) << "every step is no longer than the one before";
        previousStep = step;
        previous = cameraX;
    }
    const float coasted = releasedAt - xs.back();
    // The speed falls evenly from v to 0 within one second, so the distance is about v / 2. Each
    // frame moves with the speed at its start, which makes the sum slightly larger: about 0.51 v
    // with frames of 0.02 s.
    EXPECT_NEAR(coasted, flickSpeed / 2.0f, flickSpeed * 0.05f);
    // Index 60 is the position after 61 frames, beyond the one second of the curve.
    EXPECT_FLOAT_EQ(xs[60], xs.back()) << "stopped once the curve reached 1";
}

TEST_F(GameCameraScrollerServiceTest, ReleasingAfterHoldingStillGivesNoCoasting) {
    Press(400, 300);
    float x = 400;
    DragFrames(x, 10, 5);
    // One frame without movement is enough, since the release speed comes from the last frame
    // alone.
    DragFrames(x, 0, 1);
    Scroller().PointerUp();
    const float releasedAt = scene.CameraPosition().x;
    scene.Frames(30);
    EXPECT_FLOAT_EQ(scene.CameraPosition().x, releasedAt);
}

TEST_F(GameCameraScrollerServiceTest, CoastingStopsAtTheBorderLessTheMargin) {
    Press(400, 300);
    float x = 400;
    DragFrames(x, 60, 5);  // a hard flick to the right: the camera runs left
    Scroller().PointerUp();
    // Longer than the curve, so the camera has come to rest whether or not it met the border.
    scene.Seconds(1.5f);
    EXPECT_FLOAT_EQ(scene.CameraPosition().x, -10.0f + GameCameraScrollerService::BORDER_OFFSET);
}

TEST_F(GameCameraScrollerServiceTest, TheCameraIsKeptInsideTheBordersEveryFrameUnlessScrollingIsLocked) {
    struct Case {
        float movedTo;
        bool locked;
        float expected;
    };
    // With borders at 10 on either side the limit is 10 - 0.8 = 9.2. The third case shows that a
    // position inside is left alone, the last that a lock switches the clamp off.
    const Case cases[] = {
        {20.0f, false, 9.2f},
        {-20.0f, false, -9.2f},
        {3.0f, false, 3.0f},
        {20.0f, true, 20.0f},
    };
    for (const Case& c : cases) {
        scene.Get<ICameraStateService>().SetCameraState(c.locked ? CameraState::LOCK_SCROLLING
                                                                 : CameraState::DEFAULT);
        scene.SetCameraX(c.movedTo);  // as another service would
        scene.Frame();
        EXPECT_FLOAT_EQ(scene.CameraPosition().x, c.expected)
            << "moved to " << c.movedTo << " locked " << c.locked;
    }
}

TEST_F(GameCameraScrollerServiceTest, ALocationChangePutsTheCameraAtXZeroThenTheNewBordersApply) {
    scene.SetCameraX(5.0f);
    // Set before the location value, because the scroller reads the borders while it is being
    // notified of the change.
    scene.location->Borders = {GameLocations::LocationType::BATHROOM, -2.0f, 3.0f, 0.0f, 4.0f};
    scene.location->Location.SetValue(GameLocations::LocationType::BATHROOM);
    // No frame has run: the camera is moved inside the notification, while the clamp to the new
    // borders waits for the next tick.
    EXPECT_FLOAT_EQ(scene.CameraPosition().x, 0.0f);
    // The borders of -2 and 3 each move inwards by 0.8.
    EXPECT_FLOAT_EQ(Scroller().MinX(), -1.2f);
    EXPECT_FLOAT_EQ(Scroller().MaxX(), 2.2f);
    scene.SetCameraX(5.0f);
    scene.Frame();
    EXPECT_FLOAT_EQ(scene.CameraPosition().x, 2.2f);
}

TEST_F(GameCameraScrollerServiceTest,
       APressWhileLockedOrWhileTheFireAlarmSignalsNeitherScrollsNorChangesTheState) {
    struct Case {
        const char* name;
        CameraState state;
        GameLocations::FireAlarmState alarm;
    };
    const Case cases[] = {
        {"locked", CameraState::LOCK_SCROLLING, GameLocations::FireAlarmState::CLOSED},
        {"alarm", CameraState::DEFAULT, GameLocations::FireAlarmState::SIGNAL},
    };
    for (const Case& c : cases) {
        // Both inputs are set for each case, so the lock of the first does not carry over into the
        // second.
        scene.Get<ICameraStateService>().SetCameraState(c.state);
        scene.fireAlarm->State.SetValue(c.alarm);
        Press(400, 300);
        float x = 400;
        DragFrames(x, 10, 5);
        EXPECT_FALSE(Scroller().IsScrolling()) << c.name;
        // A refused press must leave the state as it was, or it would replace the lock with
        // SCROLLING.
        EXPECT_EQ(State(), c.state) << c.name;
        EXPECT_FLOAT_EQ(scene.CameraPosition().x, 0.0f) << c.name;
    }
}

TEST_F(GameCameraScrollerServiceTest, ALockDuringADragFreezesTheCameraAndTheReleaseStillSetsDefault) {
    Press(400, 300);
    float x = 400;
    DragFrames(x, 10, 3);
    scene.Get<ICameraStateService>().SetCameraState(CameraState::LOCK_SCROLLING);
    const float lockedAt = scene.CameraPosition().x;
    DragFrames(x, 10, 3);
    // The finger moved another 30 pixels, but a locked tick returns before it reads the pointer.
    EXPECT_FLOAT_EQ(scene.CameraPosition().x, lockedAt);
    Scroller().PointerUp();
    // The lock did not clear the scroller's own flag, so the release still counts as the end of a
    // drag and writes DEFAULT.
    EXPECT_EQ(State(), CameraState::DEFAULT);
}

TEST_F(GameCameraScrollerServiceTest, AFrameWithoutTimeKeepsTheLastSpeedInsteadOfMakingItNaN) {
    Press(400, 300);
    float x = 400;
    DragFrames(x, 10, 5);
    const float speed = Scroller().ReleaseSpeed();

    // Frames go on running but their delta time is 0, which is the divisor of the speed.
    engine::Time::SetTimeScale(0.0f);
    DragFrames(x, 0, 1);  // the finger did not move and no time passed: 0 / 0
    EXPECT_FLOAT_EQ(Scroller().ReleaseSpeed(), speed);
    DragFrames(x, 10, 1);  // moved, still no time: d / 0
    EXPECT_FLOAT_EQ(Scroller().ReleaseSpeed(), speed);
    // Coasting needs real time again, and the scale is static state that outlives this scene.
    engine::Time::SetTimeScale(1.0f);

    Scroller().PointerUp();
    const float releasedAt = scene.CameraPosition().x;
    scene.Frame();
    // A speed of NaN would pass through the clamp into the camera position.
    EXPECT_TRUE(std::isfinite(scene.CameraPosition().x));
    EXPECT_LT(scene.CameraPosition().x, releasedAt);
    // An infinite speed would have been clamped to the border at -9.2 within this one frame.
    EXPECT_GT(scene.CameraPosition().x, -9.2f)
        << "coasting from the last real speed, not thrown to the border";
}

TEST_F(GameCameraScrollerServiceTest, ForceScrollingDisableStopsCoastingAtOnceAndLeavesTheStateAlone) {
    Press(400, 300);
    float x = 400;
    DragFrames(x, 10, 5);
    Scroller().ForceScrollingDisable();
    EXPECT_FALSE(Scroller().IsScrolling());
    // The method resets only the scroller's own values; whoever calls it decides on the state.
    EXPECT_EQ(State(), CameraState::SCROLLING);
    const float stoppedAt = scene.CameraPosition().x;
    // Far from the last drag position, so a drag still running would move the camera visibly.
    CameraTestScene::PointAt(600, 300);
    scene.Frames(10);
    EXPECT_FLOAT_EQ(scene.CameraPosition().x, stoppedAt);
    EXPECT_FLOAT_EQ(Scroller().ReleaseSpeed(), 0.0f);
}

TEST_F(GameCameraScrollerServiceTest, OverTheUiScrollingEndsAtOnceAndNothingCoasts) {
    engine::GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();
    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::GraphicRaycaster>();
    engine::GameObject& panel = engine::GameObject::Create("Panel", &canvas.GetTransform());
    auto& rect = panel.ReplaceTransform<engine::ui::RectTransform>();
    rect.SetSizeDelta({200, 600});
    // The panel is 200 pixels wide and centred 300 right of the middle at 400, so it covers x from
    // 600 to 800. The drag from 400 to 450 stays clear of it.
    rect.SetAnchoredPosition({300, 0});  // the right quarter of the screen
    panel.AddComponent<engine::ui::Image>();
    engine::ui::Canvas::RefreshAll();
    scene.Frame();

    Press(400, 300);
    float x = 400;
    DragFrames(x, 10, 5);
    const float before = scene.CameraPosition().x;
    ASSERT_LT(before, 0.0f);

    CameraTestScene::PointAt(750, 300);  // onto the panel
    // Several frames, to show that the camera stands still for as long as the pointer is over the
    // panel, not just in the first frame.
    scene.Frames(5);
    EXPECT_FALSE(Scroller().IsScrolling());
    EXPECT_EQ(State(), CameraState::DEFAULT);
    EXPECT_FLOAT_EQ(scene.CameraPosition().x, before);

    CameraTestScene::PointAt(100, 300);  // off the UI: the coasting of the flick goes on
    scene.Frame();
    // The damping time did not advance over the panel, so the flick resumes with its full release
    // speed.
    EXPECT_LT(scene.CameraPosition().x, before);
}

}  // namespace
}  // namespace game::CameraRelated::Services
