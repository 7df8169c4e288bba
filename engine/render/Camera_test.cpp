/*
 * Checks the camera's conversions between world, viewport and screen points, its rays, and the
 * choice and order of enabled cameras. The fixture fixes the screen at 800 by 600, so the expected
 * pixels follow from a 4:3 aspect. The parameterised test sends screen points out to world space
 * and back under several poses, projections and viewports, which catches a forward and a reverse
 * conversion that disagree; the other tests pin absolute values that a round trip alone would
 * miss.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(800, 600); }
    // The screen size is static state that outlives the fixture, so a fixed size is put back for
    // whatever runs next.
    void TearDown() override { Screen::SetSize(1080, 1920); }

    Camera& MakeCamera(const Vector3& position, const Vector3& euler) {
        GameObject& go = GameObject::Create("Camera");
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetEulerAngles(euler);
        return go.AddComponent<Camera>();
    }

    Runtime _runtime;
};

TEST_F(CameraTest, ScreenPixelsStartAtTheBottomLeftAndDepthIsDistanceAlongForward) {
    Camera& camera = MakeCamera(Vector3::zero, Vector3::zero);
    // Straight ahead: the centre of the screen, z = distance.
    ExpectNear(camera.WorldToScreenPoint({0, 0, 10}), {400, 300, 10});
    // Up and to the right of the view axis: larger x and y.
    const Vector3 upRight = camera.WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(upRight.x, 400);
    EXPECT_GT(upRight.y, 300);
    // The top edge of a 60 degree view is 30 degrees above the axis.
    const float top = 10.0f * std::tan(30.0f * 3.14159265f / 180.0f);
    // At depth 10 the top edge is 10 * tan(30°), about 5.77 units up, which must land on pixel row
    // 600, the full screen height.
    ExpectNear(camera.WorldToScreenPoint({0, top, 10}), {400, 600, 10});
    ExpectNear(camera.WorldToViewportPoint({0, top, 10}), {0.5f, 1.0f, 10});
    ExpectNear(camera.WorldToViewportPoint({0, -top, 10}), {0.5f, 0.0f, 10});
}

struct RoundTripCase {
    // Used as the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* Name;
    Vector3 Position;
    Vector3 Euler;
    bool Orthographic;
    Rect Viewport;
};

class CameraRoundTrip : public CameraTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(CameraRoundTrip, ScreenPointsRayAndWorldPointsAgree) {
    const RoundTripCase& c = GetParam();
    Camera& camera = MakeCamera(c.Position, c.Euler);
    camera.SetOrthographic(c.Orthographic);
    // Both sizes are set for every case; the projection in use reads one and ignores the other.
    camera.SetOrthographicSize(3.0f);
    camera.SetFieldOfView(50.0f);
    camera.SetViewportRect(c.Viewport);
    // Sample points are placed relative to the viewport's pixels, not the screen's: the split case
    // covers x 400 to 800 and y 150 to 450.
    const Rect pixels = camera.PixelRect();
    const Vector3 screenPoints[] = {
        {pixels.x + 1, pixels.y + 1, 0},
        {pixels.Center().x, pixels.Center().y, 0},
        {pixels.XMax() - 5, pixels.y + 37, 0},
        {pixels.x + 120, pixels.YMax() - 2, 0},
    };
    for (const Vector3& screen : screenPoints) {
        SCOPED_TRACE(testing::Message() << screen.x << "," << screen.y);
        const Ray ray = camera.ScreenPointToRay(screen);
        EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-4f);
        // The tolerance grows with depth because float error does: 0.002 units at depth 0.5, but
        // 0.05 at depth 25.
        for (float depth : {0.5f, 4.0f, 25.0f}) {
            const Vector3 world = camera.ScreenToWorldPoint({screen.x, screen.y, depth});
            // The world point projects back to the same pixel at the same depth.
            ExpectNear(camera.WorldToScreenPoint(world), {screen.x, screen.y, depth},
                       2e-3f * std::max(1.0f, depth));
            // ... and lies on the ray through that pixel.
            const Vector3 toPoint = world - ray.origin;
            // The direction has unit length, so the dot product is the distance along the ray; the
            // point found there equals the world point only if that lies on the ray.
            const float along = Vector3::Dot(toPoint, ray.direction);
            ExpectNear(ray.GetPoint(along), world, 2e-3f * std::max(1.0f, depth));
        }
        // The ray starts on the near plane.
        EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.NearClipPlane(), 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cameras, CameraRoundTrip,
    ::testing::Values(RoundTripCase{"Perspective", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
                      RoundTripCase{"PerspectiveTurned", {3, 5, -7}, {30, 120, 10}, false, {0, 0, 1, 1}},
                      RoundTripCase{"OrthographicTurned", {-2, 1, 4}, {-20, 45, 0}, true, {0, 0, 1, 1}},
                      RoundTripCase{
                          "SplitViewport", {1, 2, 3}, {10, -60, 0}, false, {0.5f, 0.25f, 0.5f, 0.5f}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(CameraTest, CenterRayLooksAlongForwardAndOrthographicRaysAreParallel) {
    Camera& camera = MakeCamera({0, 2, -5}, {20, 0, 0});
    // Pixel (400, 300) is the centre of the 800 by 600 screen, so its ray must match the forward
    // axis even with the camera pitched by 20 degrees.
    const Ray center = camera.ScreenPointToRay({400, 300, 0});
    ExpectNear(center.direction, camera.GetTransform().Forward());
    camera.SetOrthographic(true);
    const Ray corner = camera.ScreenPointToRay({0, 0, 0});
    ExpectNear(corner.direction, camera.GetTransform().Forward());
    // Orthographic size 5 is half the height: the bottom-left corner sits 5 down and 5*4/3 left.
    const Vector3 offset = corner.origin - camera.GetTransform().Position();
    EXPECT_NEAR(Vector3::Dot(offset, camera.GetTransform().Up()), -5.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(offset, camera.GetTransform().Right()), -5.0f * 800 / 600, 1e-3f);
}

TEST_F(CameraTest, PointerAtInfinityGivesNoCrash) {
    Camera& camera = MakeCamera(Vector3::zero, Vector3::zero);
    const float inf = std::numeric_limits<float>::infinity();
    const Ray ray = camera.ScreenPointToRay({-inf, -inf, 0});
    // Infinity may turn into NaN when the rotation mixes axes, so the test asks for a non-finite
    // value and not for infinity itself.
    EXPECT_FALSE(std::isfinite(ray.origin.x));
    EXPECT_FALSE(std::isfinite(camera.ScreenToWorldPoint({-inf, -inf, 5}).y));
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndAllAreInDepthOrder) {
    Camera& a = MakeCamera(Vector3::zero, Vector3::zero);
    Camera& b = MakeCamera(Vector3::zero, Vector3::zero);
    Camera& c = MakeCamera(Vector3::zero, Vector3::zero);
    // None of the three is tagged yet, so being enabled is not enough to be the main camera.
    EXPECT_EQ(Camera::Main(), nullptr);
    b.GetGameObject().SetTag(Camera::MAIN_CAMERA_TAG);
    c.GetGameObject().SetTag(Camera::MAIN_CAMERA_TAG);
    EXPECT_EQ(Camera::Main(), &b);
    b.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &c);
    a.SetDepth(5);
    c.SetDepth(-1);
    // The disabled b drops out, and depth -1 puts c before a at 5 although a was enabled first.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&c, &a}));
}

}  // namespace
}  // namespace engine
