/*
 * Renders small scenes offscreen and checks the colours that reach the image, covering outlines,
 * particles, lines, sprites, billboards, video and trails. Tests add objects to the fixture's
 * scene, call Draw to run a frame and store its pixels, then sample them with Pixel by image
 * position or At by world position. Sampling reads the stored image, so a change to the scene
 * shows up only after another Draw. Two tests also compare the whole image with a reference
 * picture, which catches changes between the sampled points.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/render/BillboardRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshOutline.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ReferenceImage.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VideoClip.h"
#include "engine/render/VideoPlayer.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// With the default 60 degree view from 5 units away, the 120 rows span about 5.77 units at z = 0,
// so one unit there is roughly 21 pixels.
constexpr int WIDTH = 160;
constexpr int HEIGHT = 120;

struct Rgb {
    int R, G, B;
};

::testing::AssertionResult Near(const Rgb& c, int r, int g, int b, int tolerance = 30) {
    // Each channel is compared on its own, so a large error in one cannot be hidden by the other
    // two.
    if (std::abs(c.R - r) <= tolerance && std::abs(c.G - g) <= tolerance && std::abs(c.B - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << c.R << ", " << c.G << ", " << c.B << ")";
}

// An offscreen scene seen by a camera at (0, 0, -5) looking along +z, on a dark background.
class EffectsScene : public ::testing::Test {
protected:
    // The driver takes the runtime and the platform, so the members must stay declared in this
    // order; the scene objects are created in the body, once the runtime exists.
    EffectsScene() : _platform(Settings()), _driver(_runtime, _platform) {
        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -5});
        _camera = &cameraObject.AddComponent<Camera>();
        _camera->SetClearFlags(CameraClearFlags::SolidColor);
        // Reads back as about (26, 26, 51), the background colour that the tests look for.
        _camera->SetBackgroundColor(Color(0.1f, 0.1f, 0.2f, 1));
    }

    static HeadlessPlatformSettings Settings() {
        HeadlessPlatformSettings settings;
        settings.Width = WIDTH;
        settings.Height = HEIGHT;
        settings.Graphics = true;
        return settings;
    }

    MeshRenderer& AddShape(PrimitiveType type, const Vector3& position, const Color& color,
                           const Vector3& scale = Vector3::one) {
        GameObject& go = GameObject::Create("Shape");
        go.GetTransform().SetPosition(position);
        go.GetTransform().SetLocalScale(scale);
        go.AddComponent<MeshFilter>().SetSharedMesh(Mesh::GetPrimitive(type));
        MeshRenderer& renderer = go.AddComponent<MeshRenderer>();
        // Without lighting, the colour set here can be read back almost directly: 0.2, 0.4, 0.9
        // becomes 51, 102, 230.
        renderer.GetMaterial().SetShader("Unlit");
        renderer.GetMaterial().SetColor(color);
        return renderer;
    }

    // The colour where a world point lands.
    Rgb At(const Vector3& world) {
        // The point must lie inside the view, since the pixel position is not checked against the
        // image's edges.
        const Vector3 p = _camera->WorldToScreenPoint(world);
        return Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    Rgb Pixel(int x, int yFromBottom) const {
        // Screen rows count from the bottom and image rows from the top, so row 60 of 120 is read
        // from image row 59.
        const std::uint32_t p = _image.PixelAt(x, _image.Height() - 1 - yFromBottom);
        // Red sits in the highest byte, then green, then blue; the lowest byte is ignored.
        return Rgb{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xff),
                   static_cast<int>((p >> 8) & 0xff)};
    }

    void Draw() {
        _driver.RunFrame();
        _image = _platform.ReadPixels();
    }

    Runtime _runtime;
    HeadlessPlatform _platform;
    PlatformDriver _driver;
    Camera* _camera = nullptr;
    Image _image;
};

TEST_F(EffectsScene, OutlineBandsTheSilhouetteThroughOrAroundOccludersAndTweensAway) {
    MeshRenderer& cube = AddShape(PrimitiveType::Cube, Vector3::zero, Color(0.2f, 0.4f, 0.9f, 1));
    // A red card in front of the cube's right edge.
    AddShape(PrimitiveType::Quad, {0.6f, 0, -1}, Color(0.9f, 0.1f, 0.1f, 1), {0.5f, 0.5f, 1});
    // The card is 4 units from the camera, where a unit is about 26 pixels, so it covers columns 9
    // to 22 right of the centre. The sample at +13 is therefore on both the card and the outline
    // band.
    MeshOutline& outline = GameObject::Create("Outline").AddComponent<MeshOutline>();
    outline.Setup({&cube});
    outline.SetOutlineColor(Color(1, 0.9f, 0, 1));
    outline.SetOutlineWidth(4);

    // The front face spans +-11.5 pixels around the centre; the band the next 4.
    Draw();
    EXPECT_TRUE(Near(Pixel(80, 60), 51, 102, 230)) << "inside stays the cube";
    EXPECT_TRUE(Near(Pixel(80, 60 + 13), 255, 230, 0)) << "band above";
    EXPECT_TRUE(Near(Pixel(80 - 13, 60), 255, 230, 0)) << "band left";
    // The band ends near 11.5 + 4 = 15.5 pixels, so 18 is clear of it.
    EXPECT_TRUE(Near(Pixel(80, 60 + 18), 26, 26, 51)) << "background beyond the band";
    EXPECT_TRUE(Near(Pixel(80 + 13, 60), 255, 230, 0)) << "band over the card (outline all)";
    EXPECT_EQ(ReferenceImage::Compare(_image, "engine/render/testdata/outline.png"), "");

    outline.SetMode(OutlineMode::OutlineVisible);
    Draw();
    EXPECT_TRUE(Near(Pixel(80 + 13, 60), 230, 26, 26)) << "the card hides the band";
    EXPECT_TRUE(Near(Pixel(80 - 13, 60), 255, 230, 0));

    // Colour and width tween like any value; at width 0 nothing is left.
    TweenManager tweens;
    // Tweens started under this scope belong to the local manager, so the manual updates below
    // drive them without running frames.
    TweenManager::Scope scope(tweens);
    Tweens::To([&] { return outline.OutlineWidth(); }, [&](float w) { outline.SetOutlineWidth(w); }, 0.0f,
               0.5f);
    Tweens::To([&] { return outline.OutlineColor(); }, [&](const Color& c) { outline.SetOutlineColor(c); },
               Color(0, 1, 0, 1), 0.5f);
    // 40 steps of 0.02 s make 0.8 s, well past the 0.5 s duration, so both tweens must rest
    // exactly on their end values.
    for (int i = 0; i < 40; ++i)
        tweens.Update(0.02f, 0.02f);
    EXPECT_EQ(outline.OutlineWidth(), 0.0f);
    EXPECT_EQ(outline.OutlineColor(), Color(0, 1, 0, 1));
    Draw();
    EXPECT_TRUE(Near(Pixel(80 - 13, 60), 26, 26, 51));
}

TEST_F(EffectsScene, ParticlesLinesSpritesBillboardsAndVideoShowWhereTheyAre) {
    // Particles: a burst of white additive dots at the centre, frozen in place.
    GameObject& effect = GameObject::Create("Sparks");
    ParticleSystem& sparks = effect.AddComponent<ParticleSystem>();
    // Stopping, clearing and a zero rate leave just the 30 particles emitted below; zero speed and
    // a long life hold them in place for the frame.
    sparks.Stop();
    sparks.Clear();
    sparks.SetShape(ParticleSystemShape::Sphere);
    sparks.SetShapeRadius(0.3f);
    sparks.SetStartSpeed(0);
    sparks.SetStartSize(0.6f);
    sparks.SetStartLifetime(100);
    sparks.SetRateOverTime(0);
    sparks.GetMaterial().SetShader("Additive");
    sparks.Emit(30);

    // A green line along the bottom.
    LineRenderer& line = GameObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositionCount(3);
    line.SetPosition(0, {-2, -1.5f, 0});
    line.SetPosition(1, {0, -1.4f, 0});
    line.SetPosition(2, {2, -1.5f, 0});
    line.SetWidth(0.2f);
    line.GetMaterial().SetColor(Color(0.1f, 0.9f, 0.2f, 1));

    // A blue sprite, one unit wide, at the upper left.
    auto blue = std::make_shared<Texture2D>(4, 4);
    // Column is i % 4 and row is i / 4, so i = 6 fills texel (2, 1).
    for (int i = 0; i < 16; ++i)
        blue->SetPixel(i % 4, i / 4, Color(0.1f, 0.2f, 1, 1));
    GameObject& spriteObject = GameObject::Create("Sprite");
    spriteObject.GetTransform().SetPosition({-1.5f, 1, 0});
    spriteObject.AddComponent<SpriteRenderer>().SetSprite(
        Sprite::Create(blue, Rect(0, 0, 4, 4), {0.5f, 0.5f}, 4));

    // A magenta billboard at the upper right, on an object turned edge-on to the camera.
    GameObject& board = GameObject::Create("Board");
    board.GetTransform().SetPosition({1.5f, 1, 0});
    // A quad that followed its object's rotation would be invisible here, so finding magenta shows
    // that the camera's axes are used.
    board.GetTransform().SetEulerAngles({0, 90, 0});
    BillboardRenderer& billboard = board.AddComponent<BillboardRenderer>();
    billboard.SetSize({0.8f, 0.8f});
    billboard.GetMaterial().SetColor(Color(0.9f, 0.1f, 0.9f, 1));

    // A video of one orange frame, shown on a quad through its render texture.
    auto frame = std::make_shared<Texture2D>(2, 2);
    for (int i = 0; i < 4; ++i)
        frame->SetPixel(i % 2, i / 2, Color(1, 0.5f, 0, 1));
    auto screen = std::make_shared<RenderTexture>(16, 16, 0);
    VideoPlayer& player = GameObject::Create("Player").AddComponent<VideoPlayer>();
    player.SetClip(
        std::make_shared<VideoClip>("Orange", std::vector<std::shared_ptr<Texture2D>>{frame}, 1.0f));
    player.SetTargetTexture(screen);
    player.SetIsLooping(true);
    player.Play();
    MeshRenderer& tv = AddShape(PrimitiveType::Quad, {0, 1.3f, 0}, Color(1, 1, 1, 1), {0.8f, 0.6f, 1});
    // The quad samples the texture that the player writes to, so orange on it proves the path from
    // clip to texture to screen.
    tv.GetMaterial().SetMainTexture(screen);

    Draw();
    // The middle point is at y -1.4 and the line is 0.2 wide, so -1.45 falls inside it.
    EXPECT_TRUE(Near(At({0, -1.45f, 0}), 26, 230, 51)) << "line";
    EXPECT_TRUE(Near(At({-1.5f, 1, 0}), 26, 51, 255)) << "sprite";
    EXPECT_TRUE(Near(At({1.5f, 1, 0}), 230, 26, 230)) << "billboard";
    EXPECT_TRUE(Near(At({0, 1.3f, 0}), 255, 128, 0)) << "video";
    const Rgb glow = At(Vector3::zero);
    // Additive dots overlap by varying amounts, so the test asks for a clear rise over the
    // background's 26 and not for an exact colour.
    EXPECT_GT(glow.R, 150) << "particles";
    EXPECT_TRUE(Near(At({-1.5f, -0.6f, 0}), 26, 26, 51)) << "background";
    EXPECT_EQ(ReferenceImage::Compare(_image, "engine/render/testdata/effects.png"), "");
}

TEST_F(EffectsScene, TrailFollowsTheObjectAndFadesAfterItsTime) {
    GameObject& mover = GameObject::Create("Mover");
    mover.GetTransform().SetPosition({-2, 0, 0});
    TrailRenderer& trail = mover.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetStartWidth(0.3f);
    trail.SetEndWidth(0.3f);
    // An opaque white end colour and equal widths keep the tail as yellow and as wide as the head,
    // so old points can be sampled like new ones.
    trail.SetEndColor(Color(1, 1, 1, 1));
    trail.GetMaterial().SetColor(Color(1, 1, 0, 1));
    for (int i = 0; i <= 20; ++i) {
        // Moves 0.2 units per frame from x = -2 to 2, drawing each time so that the trail can
        // record the new position.
        mover.GetTransform().SetPosition({-2.0f + 0.2f * static_cast<float>(i), 0, 0});
        Draw();
    }
    // 1/3 s of points: the last 0.5 s of the way, about 6 units, reaches back past the middle.
    EXPECT_TRUE(Near(At({1.5f, 0, 0}), 255, 255, 0));
    EXPECT_TRUE(Near(At({-1.5f, 0, 0}), 255, 255, 0));
    EXPECT_GE(trail.PositionCount(), 20);
    // The object now stands still while the recorded points outlive their 0.5 s, so at most the
    // current position may remain.
    for (int i = 0; i < 40; ++i)
        Draw();
    EXPECT_LE(trail.PositionCount(), 1);
    EXPECT_TRUE(Near(At({0, 0, 0}), 26, 26, 51));
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0);
}

}  // namespace
}  // namespace engine
