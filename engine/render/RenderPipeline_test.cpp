/*
 * Renders small scenes offscreen through the headless platform and checks single pixels, in two of
 * the tests also whole reference images. The RenderScene fixture builds the camera and light,
 * AddShape adds geometry, and Draw runs one driver frame and reads the screen back. Tests may
 * change the scene and draw again to see the effect. Pixel positions count from the bottom left,
 * which At converts to the image's rows.
 */
#include "engine/render/RenderPipeline.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ReferenceImage.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {

constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;
const Color BACKGROUND{0.1f, 0.1f, 0.2f, 1.0f};

std::filesystem::path Reference(const char* name) {
    return std::filesystem::path("engine/render/testdata") / name;
}

struct Rgb {
    int R, G, B;
};

// Flips the row, because the image counts from the top: with a height of 120, yFromBottom 3 reads
// row 116. Red sits in the highest byte of the pixel, then green and blue; the lowest byte is
// dropped.
Rgb At(const Image& image, int x, int yFromBottom) {
    const std::uint32_t p = image.PixelAt(x, image.Height() - 1 - yFromBottom);
    return Rgb{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff),
               static_cast<int>((p >> 8) & 0xff)};
}

// BACKGROUND in bytes: 0.1 * 255 is 25.5, taken as 26, and 0.2 * 255 is 51. The tolerance of 2
// absorbs rounding differences.
bool IsBackground(const Rgb& c) {
    return std::abs(c.R - 26) <= 2 && std::abs(c.G - 26) <= 2 && std::abs(c.B - 51) <= 2;
}

// An offscreen scene: a camera at (0, 1.5, -2.8) looking at the origin, a light from the upper left front.
class RenderScene : public ::testing::Test {
protected:
    RenderScene() : _platform(Settings()), _driver(_runtime, _platform) {
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.SetTag(Camera::MAIN_CAMERA_TAG);
        cameraObject.GetTransform().SetPosition({0, 1.5f, -2.8f});
        cameraObject.GetTransform().LookAt(Vector3::zero);
        _camera = &cameraObject.AddComponent<Camera>();
        _camera->SetClearFlags(CameraClearFlags::SolidColor);
        _camera->SetBackgroundColor(BACKGROUND);
        GameObject& lightObject = GameObject::Create("Light");
        lightObject.GetTransform().SetEulerAngles({40, 40, 0});
        lightObject.AddComponent<Light>().SetColor(Color(1, 1, 1, 1));
        RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f, 1));
    }

    // Static because the constructor calls it while initializing _platform, before the fixture is
    // complete.
    static HeadlessPlatformSettings Settings() {
        HeadlessPlatformSettings settings;
        settings.Width = WIDTH;
        settings.Height = HEIGHT;
        settings.Graphics = true;
        return settings;
    }

    // GetMaterial gives the shape its own material, so a test can recolour it or switch its shader
    // without touching other shapes.
    MeshRenderer& AddShape(PrimitiveType type, const Vector3& position, const Color& color, int layer = 0) {
        GameObject& go = GameObject::Create("Shape");
        go.SetLayer(layer);
        go.GetTransform().SetPosition(position);
        go.AddComponent<MeshFilter>().SetSharedMesh(Mesh::GetPrimitive(type));
        MeshRenderer& renderer = go.AddComponent<MeshRenderer>();
        renderer.GetMaterial().SetColor(color);
        return renderer;
    }

    Image Draw() {
        _driver.RunFrame();
        return _platform.ReadPixels();
    }

    // Declaration order matters: _driver takes both _runtime and _platform, so they are
    // constructed before it and destroyed after it.
    Runtime _runtime;
    HeadlessPlatform _platform;
    PlatformDriver _driver;
    Camera* _camera = nullptr;
};

TEST_F(RenderScene, LitCubeShowsFacesOfDifferentBrightness) {
    MeshRenderer& cube = AddShape(PrimitiveType::Cube, Vector3::zero, Color(0.9f, 0.3f, 0.2f, 1));
    cube.GetTransform().SetEulerAngles({0, 35, 0});
    const Image image = Draw();

    EXPECT_TRUE(IsBackground(At(image, 3, 3)));
    // The front-left face faces the light, the front-right one turns away; the top is lit from above.
    const Transform& t = cube.GetTransform();
    // Projects a face centre of the turned cube to the pixel it lands on, so the checks follow the
    // cube's pose instead of fixed coordinates.
    auto face = [&](const Vector3& local) {
        const Vector3 p = _camera->WorldToScreenPoint(t.TransformPoint(local));
        return At(image, static_cast<int>(p.x), static_cast<int>(p.y));
    };
    const Rgb left = face({0, 0, -0.5f});
    const Rgb right = face({0.5f, 0, 0});
    const Rgb top = face({0, 0.5f, 0});
    for (const Rgb& face : {left, right, top}) {
        EXPECT_FALSE(IsBackground(face));
        EXPECT_GT(face.R, face.G);  // red material
    }
    // The margin of 20 keeps small rounding differences from passing for shading.
    EXPECT_GT(left.R, right.R + 20);
    EXPECT_GT(top.R, right.R + 20);
    EXPECT_EQ(ReferenceImage::Compare(image, Reference("lit_cube.png")), "");
}

TEST_F(RenderScene, CullingMaskHidesALayerAndDepthOrdersCameras) {
    const int hidden = 9;
    AddShape(PrimitiveType::Sphere, {-1.2f, 0, 0}, Color(0.2f, 0.8f, 0.2f, 1));
    AddShape(PrimitiveType::Cube, {1.2f, 0, 0}, Color(0.2f, 0.3f, 0.9f, 1), hidden);
    // The inverted mask drops layer 9 and keeps the sphere's layer 0.
    _camera->SetCullingMask(~LayerMask::FromLayer(hidden));

    Image image = Draw();
    EXPECT_FALSE(IsBackground(At(image, 46, 55)));  // the sphere
    EXPECT_TRUE(IsBackground(At(image, 114, 55)));  // where the cube would be
    EXPECT_EQ(ReferenceImage::Compare(image, Reference("culling_mask.png")), "");

    // An overlay camera drawing only the hidden layer, after the main one, keeps the main picture.
    GameObject& overlay = GameObject::Create("Overlay");
    overlay.GetTransform().SetPosition(_camera->GetTransform().Position());
    overlay.GetTransform().SetRotation(_camera->GetTransform().Rotation());
    Camera& second = overlay.AddComponent<Camera>();
    // Clearing depth alone keeps the sphere's pixels; a SolidColor clear here would erase them.
    second.SetClearFlags(CameraClearFlags::Depth);
    second.SetCullingMask(LayerMask::FromLayer(hidden));
    second.SetDepth(1);
    image = Draw();
    EXPECT_FALSE(IsBackground(At(image, 46, 55)));
    const Rgb cube = At(image, 114, 55);
    EXPECT_GT(cube.B, cube.R);
}

TEST_F(RenderScene, TransparentMaterialBlendsAndDisabledRendererIsNotDrawn) {
    MeshRenderer& cube = AddShape(PrimitiveType::Cube, Vector3::zero, Color(1, 1, 1, 0.5f));
    // Unlit, so the expected pixel depends on colour and alpha alone: red (255 + 26) / 2 = 140 and
    // blue (255 + 51) / 2 = 153.
    cube.GetMaterial().SetShader("Unlit");
    const Rgb blended = At(Draw(), 80, 60);
    // Half white over the background.
    EXPECT_NEAR(blended.R, (255 + 26) / 2, 6);
    EXPECT_NEAR(blended.B, (255 + 51) / 2, 6);
    cube.SetEnabled(false);
    EXPECT_TRUE(IsBackground(At(Draw(), 80, 60)));
}

TEST_F(RenderScene, CameraDrawsIntoItsTargetTexture) {
    AddShape(PrimitiveType::Cube, Vector3::zero, Color(1, 1, 1, 1)).GetMaterial().SetShader("Unlit");
    auto texture = std::make_shared<RenderTexture>(64, 64, 24);
    _camera->SetTargetTexture(texture);
    // The screen keeps the driver's clear colour: nothing reached it.
    const Rgb screen = At(Draw(), 80, 60);
    EXPECT_NEAR(screen.R, static_cast<int>(PlatformDriver::DEFAULT_CLEAR_COLOR.r * 255), 2);

    // Shown on a quad by a second camera, the texture carries the white cube.
    GameObject& viewer = GameObject::Create("Viewer");
    // One unit in front of the quad at z = 10, which the unrotated camera faces.
    viewer.GetTransform().SetPosition({0, 0, 9});
    Camera& second = viewer.AddComponent<Camera>();
    // Drawn after the main camera, so the texture is filled before the quad shows it in the same
    // frame.
    second.SetDepth(1);
    second.SetCullingMask(LayerMask::FromLayer(3));
    second.SetClearFlags(CameraClearFlags::SolidColor);
    MeshRenderer& quad = AddShape(PrimitiveType::Quad, {0, 0, 10}, Color(1, 1, 1, 1), 3);
    quad.GetTransform().SetLocalScale({1, 1, 1});
    quad.GetMaterial().SetShader("Unlit");
    quad.GetMaterial().SetMainTexture(texture);
    // Keeps the quad out of the main camera, which could otherwise sample the texture while
    // drawing into it.
    _camera->SetCullingMask(~LayerMask::FromLayer(3));
    const Rgb shown = At(Draw(), 80, 60);
    EXPECT_GT(shown.R, 240);
    EXPECT_GT(shown.G, 240);
}

}  // namespace
}  // namespace engine
