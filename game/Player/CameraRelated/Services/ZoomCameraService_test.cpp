/*
 * Checks where the camera is, how it is turned and when the returned tasks end, by stepping frames
 * by hand. The fixture tests run the service alone on a tagged main camera, with a counter in
 * place of the offset camera and neither a scene environment nor a location service. The last test
 * needs location switches and a real offset camera, so it builds a full CameraTestScene for each
 * case. Time passes only through the frame helpers, so each test starts a move, advances and then
 * compares.
 */
#include "game/Player/CameraRelated/Services/ZoomCameraService.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/Player/CameraRelated/Testing/CameraTestScene.h"

namespace game::CameraRelated::Services {
namespace {

using engine::Ease;
using engine::Vector3;

// Counts resets and moves nothing, so every position change seen in the fixture tests comes from
// the zoom service or from the test itself.
class CountingOffsetCamera final : public IOffsetCameraService {
public:
    void Connect(engine::Transform&) override {}
    void Disconnect() override {}
    void EnableItemScroll() override {}
    void DisableItemScroll() override {}
    void Translate(int) override {}
    void ResetPosition() override { ++resets; }
    Vector3 GetCurrentDefaultPosition() const override { return {}; }
    int resets = 0;
};

constexpr float FRAME = 1.0f / 60.0f;
// Nonzero in height, depth and pitch, so a return that lost one of these would show up against the
// origin or an unturned camera.
const Vector3 START{0.0f, 1.0f, -4.5f};
const Vector3 START_EULER{10.0f, 0.0f, 0.0f};

class ZoomCameraServiceTest : public ::testing::Test {
protected:
    ZoomCameraServiceTest() {
        engine::GameObject& object = engine::GameObject::Create("Main Camera");
        // With no environment passed in, the service finds its camera through the main camera
        // lookup, so the tag must be set before Initialize.
        object.SetTag(engine::Camera::MAIN_CAMERA_TAG);
        object.AddComponent<engine::Camera>();
        camera = &object.GetTransform();
        camera->SetPosition(START);
        // The pose has to be in place before Initialize, which takes the rotation that later
        // returns are checked against.
        camera->SetEulerAngles(START_EULER);
        service->Initialize();
    }
    ~ZoomCameraServiceTest() override { service->LateDispose(); }

    void Seconds(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient just under a whole number
        // loses none: 0.3 s gives 18 frames and 0.32 s gives 19.
        for (int i = 0; i < static_cast<int>(seconds / FRAME + 0.5f); ++i) {
            runtime.Frame(FRAME);
        }
    }
    static void ExpectNear(const Vector3& a, const Vector3& b) {
        EXPECT_NEAR(Vector3::Distance(a, b), 0.0f, 1e-3f) << a.x << "," << a.y << "," << a.z;
    }
    // Angle between the camera's rotation and the given Euler angles, in degrees.
    float TurnFrom(const Vector3& euler) const {
        // Comparing rotations as an angle avoids false differences between Euler triples that
        // describe the same turn.
        return engine::Quaternion::Angle(camera->Rotation(), engine::Quaternion::Euler(euler));
    }

    // Declared first, so it exists before the constructor creates objects and is destroyed after
    // the service.
    engine::Runtime runtime;
    engine::Transform* camera = nullptr;
    std::shared_ptr<CountingOffsetCamera> offset = std::make_shared<CountingOffsetCamera>();
    // The arguments follow the order of the service's Uses list: environment, offset camera,
    // location service. The two nulls leave the optional ones out.
    std::shared_ptr<ZoomCameraService> service =
        engine::MakeWith<ZoomCameraService>(nullptr, offset, nullptr);
};

// Without a zoom or follow there is no stored position to go back to, so the task is already
// complete and no tween may start in the following 0.6 s.
TEST_F(ZoomCameraServiceTest, AReturnBeforeAnyZoomEndsAtOnceWithoutMovingTheCamera) {
    engine::Task<> back = service->Return(0.5f, Ease::Linear, false);
    EXPECT_TRUE(back.IsCompleted());
    Seconds(0.6f);
    EXPECT_EQ(camera->Position(), START);
    EXPECT_EQ(offset->resets, 0);
}

TEST_F(ZoomCameraServiceTest, AZoomMovesToThePointWithItsEaseAndDurationAndEndsWithTheMove) {
    struct Case {
        Ease ease;
        bool resetPosition;
    };
    const Vector3 target{4.0f, 2.0f, -2.0f};
    for (const Case& c :
         {Case{Ease::Linear, true}, Case{Ease::OutQuad, false}, Case{Ease::InOutCubic, true}}) {
        SCOPED_TRACE(engine::EaseName(c.ease));
        // The previous case left the camera at the target; without this the next zoom would have
        // no distance to cover.
        camera->SetPosition(START);
        const int resets = offset->resets;
        engine::Task<> zoom = service->Zoom(target, 0.6f, c.ease, c.resetPosition);
        EXPECT_EQ(offset->resets, resets + (c.resetPosition ? 1 : 0));
        Seconds(0.3f);
        // Halfway in time is not halfway in space for each ease: Linear gives (2, 1.5, -3.25),
        // while OutQuad is at 0.75 of the way, (3, 1.75, -2.625).
        ExpectNear(camera->Position(), START + (target - START) * engine::EvaluateEase(c.ease, 0.5f));
        EXPECT_FALSE(zoom.IsCompleted());
        // 18 and 19 frames make about 0.617 s, just past the 0.6 s duration, so the move and its
        // awaiter have both had time to end.
        Seconds(0.32f);
        ExpectNear(camera->Position(), target);
        EXPECT_TRUE(zoom.IsCompleted());
    }
}

TEST_F(ZoomCameraServiceTest, AFrameZoomTurnsTooAndTheReturnGoesBackToWhereTheLastZoomStarted) {
    engine::GameObject& frame = engine::GameObject::Create("Frame");
    frame.GetTransform().SetPosition({2.0f, 1.5f, -3.0f});
    frame.GetTransform().SetEulerAngles({30.0f, 20.0f, 0.0f});

    // This zoom starts at START and stores it as the return position. The next one starts at (-3,
    // 1, -4) and must replace it.
    service->Zoom(Vector3(-3.0f, 1.0f, -4.0f), 0.0f, Ease::Linear, true).Forget();
    runtime.Frame(FRAME);
    {
        SCOPED_TRACE("duration 0 moves on the next tween update");
        ExpectNear(camera->Position(), {-3.0f, 1.0f, -4.0f});
    }
    service->Zoom(frame.GetTransform(), 0.4f, Ease::Linear, true).Forget();
    // 27 frames against a 0.4 s move, which needs 24; the spare frames let the tween finish.
    Seconds(0.45f);
    ExpectNear(camera->Position(), frame.GetTransform().Position());
    EXPECT_LT(TurnFrom({30.0f, 20.0f, 0.0f}), 0.1f);

    engine::Task<> back = service->Return(0.4f, Ease::Linear, false);
    Seconds(0.45f);
    {
        SCOPED_TRACE("where the second zoom started, not the first");
        ExpectNear(camera->Position(), {-3.0f, 1.0f, -4.0f});
    }
    EXPECT_LT(TurnFrom(START_EULER), 0.1f) << "the rotation the camera had when the service started";
    EXPECT_TRUE(back.IsCompleted());
}

TEST_F(ZoomCameraServiceTest, AReturnThatPreservesXKeepsThePresentXAndRestoresTheRest) {
    service->Zoom(Vector3(3.0f, 2.0f, -1.0f), 0.0f, Ease::Linear, true).Forget();
    runtime.Frame(FRAME);
    // Shifts the camera by hand after the zoom, so the present x, 5, differs from both the zoom's
    // 3 and the stored 0.
    camera->SetPosition({5.0f, 2.0f, -1.0f});
    service->Return(0.2f, Ease::Linear, true).Forget();
    Seconds(0.25f);
    ExpectNear(camera->Position(), {5.0f, START.y, START.z});
    EXPECT_FLOAT_EQ(service->ReturnPosition().x, 5.0f) << "the present x is remembered";

    service->Zoom(Vector3(1.0f, 1.0f, -1.0f), 0.0f, Ease::Linear, false).Forget();
    runtime.Frame(FRAME);
    // The explicit point wins over the position stored when this zoom began, (5, 1, -4.5), while
    // the rotation still goes back to the starting one.
    service->Return(0.2f, Vector3(-2.0f, 1.2f, -5.0f), Ease::Linear, false).Forget();
    Seconds(0.25f);
    ExpectNear(camera->Position(), {-2.0f, 1.2f, -5.0f});
    EXPECT_LT(TurnFrom(START_EULER), 0.1f);
}

TEST_F(ZoomCameraServiceTest, ANewMoveOrACancelEndsTheRunningOne) {
    engine::Task<> first = service->Zoom(Vector3(6.0f, 1.0f, -4.5f), 1.0f, Ease::Linear, true);
    Seconds(0.5f);
    // Starts with the first zoom about halfway, near x 3. The first task must end inside this
    // call, as no frame runs before the check.
    engine::Task<> second = service->Zoom(Vector3(0.0f, 3.0f, -4.5f), 1.0f, Ease::Linear, true);
    EXPECT_TRUE(first.IsCompleted()) << "the killed move's awaiter ends";
    Seconds(1.05f);
    ExpectNear(camera->Position(), {0.0f, 3.0f, -4.5f});
    EXPECT_TRUE(second.IsCompleted());

    engine::CancellationTokenSource cts;
    engine::Task<> cancelled =
        service->Zoom(Vector3(0.0f, 5.0f, -4.5f), 1.0f, Ease::Linear, false, cts.Token());
    Seconds(0.5f);
    // About halfway from y 3 to y 5. Cancelling must freeze the camera there, neither finishing
    // the move nor undoing it, and the task must report the cancel.
    cts.Cancel();
    const Vector3 stopped = camera->Position();
    Seconds(0.6f);
    EXPECT_EQ(camera->Position(), stopped);
    EXPECT_TRUE(cancelled.IsCompleted());
    EXPECT_TRUE(cancelled.IsCanceled());
}

TEST_F(ZoomCameraServiceTest, AFollowedTargetIsApproachedByAFifthPerSixtiethOfASecondUntilTheReturn) {
    engine::GameObject& cart = engine::GameObject::Create("Cart");
    cart.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    const Vector3 followOffset{0.0f, 1.0f, -4.5f};
    service->SetTargetTransform(cart.GetTransform(), followOffset);
    EXPECT_EQ(offset->resets, 1);

    Vector3 previous = camera->Position();
    // The goal is (4, 1, -4.5), so x goes 0, 0.8, 1.44, 1.952: each step is a fifth of what is
    // left, not of the whole distance.
    for (int i = 0; i < 3; ++i) {
        runtime.Frame(FRAME);
        const Vector3 goal = cart.GetTransform().Position() + followOffset;
        ExpectNear(camera->Position(), previous + (goal - previous) * 0.2f);
        previous = camera->Position();
    }
    service->Return(0.0f, Ease::Linear, false).Forget();
    Seconds(0.1f);
    {
        SCOPED_TRACE("back to where the follow began");
        ExpectNear(camera->Position(), START);
    }
    // The target moves after the return, so a follow still running would drag the camera towards x
    // 8.
    cart.GetTransform().SetPosition({8.0f, 0.0f, 0.0f});
    Seconds(0.1f);
    {
        SCOPED_TRACE("the follow has stopped");
        ExpectNear(camera->Position(), START);
    }
}

// The camera services of a game scene: the camera rests at (0, 1, -5), turned by nothing.
TEST(ZoomCameraServiceInSceneTest, ALocationSwitchPutsTheCameraAtRestWhateverMoveWasUnderWay) {
    struct Case {
        const char* name;
        std::function<void(Testing::CameraTestScene&, engine::Transform& cart, engine::Transform& frame)>
            begin;
    };
    const std::vector<Case> cases{
        {"the cart's follow, high and close behind the cart",
         [](Testing::CameraTestScene& scene, engine::Transform& cart, engine::Transform&) {
             // Heads for (3, 2.5, -7), covering 0.24 of the remaining distance in each 0.02 s
             // frame, so it is nearly there after half a second.
             scene.Get<ZoomCameraService>().SetTargetTransform(cart, {0.0f, 2.0f, -8.0f});
         }},
        {"a frame zoom, turned, halfway",
         [](Testing::CameraTestScene& scene, engine::Transform&, engine::Transform& frame) {
             scene.Get<ZoomCameraService>().Zoom(frame, 1.0f, Ease::Linear, true).Forget();
         }},
        {"a point zoom that keeps the offset camera's place, done",
         [](Testing::CameraTestScene& scene, engine::Transform&, engine::Transform&) {
             scene.Get<ZoomCameraService>()
                 .Zoom(Vector3(2.0f, 2.5f, -3.0f), 0.0f, Ease::Linear, false)
                 .Forget();
         }},
        {"the cart's return under way",
         [](Testing::CameraTestScene& scene, engine::Transform& cart, engine::Transform&) {
             auto& zoom = scene.Get<ZoomCameraService>();
             zoom.SetTargetTransform(cart, {0.0f, 2.0f, -8.0f});
             // 0.6 s of following brings the camera close to its goal before the return starts, so
             // the switch lands in a return with real distance to cover.
             scene.Frames(30);
             zoom.Return(1.0f, Ease::Linear, true).Forget();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Testing::CameraTestScene scene;
        scene.Frame();
        // Taken after one frame, so that anything the services do to the camera on their first
        // update is already part of the rest position.
        const Vector3 rest = scene.CameraPosition();
        engine::Transform& cart = engine::GameObject::Create("Cart").GetTransform();
        cart.SetPosition({3.0f, 0.5f, 1.0f});
        engine::Transform& frame = engine::GameObject::Create("Frame").GetTransform();
        frame.SetPosition({-2.0f, 2.0f, -2.0f});
        frame.SetEulerAngles({30.0f, 20.0f, 0.0f});
        c.begin(scene, cart, frame);
        scene.Seconds(0.5f);
        const Vector3 moved = scene.CameraPosition();
        // Without a visible move the checks below could pass on a camera that never left its rest
        // position.
        ASSERT_GT(Vector3::Distance(moved, rest), 0.3f) << "the move changed the camera";

        scene.location->LoadingStarted.Raise(
            {GameLocations::LocationType::STREET, GameLocations::LocationType::BATHROOM});
        scene.Frame();
        // Moving the cart after the switch exposes a follow that is still running: the camera's x
        // would change.
        cart.SetPosition({6.0f, 1.0f, 1.0f});
        scene.Seconds(0.5f);
        const Vector3 after = scene.CameraPosition();
        EXPECT_FLOAT_EQ(after.x, moved.x) << "the next location places the camera's x";
        EXPECT_FLOAT_EQ(after.y, rest.y);
        EXPECT_FLOAT_EQ(after.z, rest.z);
        // The scene's camera starts unturned, so its default rotation is the identity; the turned
        // frame zoom is the case that puts this to the test.
        EXPECT_LT(
            engine::Quaternion::Angle(scene.camera->GetTransform().Rotation(), engine::Quaternion::identity),
            0.01f);
        EXPECT_FALSE(scene.Get<ZoomCameraService>().InZoom());
    }
}

}  // namespace
}  // namespace game::CameraRelated::Services
