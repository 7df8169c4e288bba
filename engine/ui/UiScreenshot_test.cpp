/*
 * Renders small canvases offscreen and checks single pixels or counts of lit ones; the tests of
 * fills, text and scaling also compare the whole picture with a stored reference image. UiScreen
 * owns the runtime, platform and driver of one window. A test adds boxes under its canvas, then
 * calls Draw, which runs one frame and reads the pixels back. Pixel rows are counted from the
 * bottom, as canvas positions are.
 */
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformDriver.h"
#include "engine/render/Camera.h"
#include "engine/render/ReferenceImage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {
namespace {

// The path is relative, so the tests must run from the directory that contains engine.
std::filesystem::path Reference(const char* name) {
    return std::filesystem::path("engine/ui/testdata") / name;
}

std::uint32_t Rgb(const engine::Image& image, int x, int yFromBottom) {
    // Image rows count from the top: in a picture 80 high, 40 from the bottom is row 39. The shift
    // drops the alpha byte and leaves 0xRRGGBB.
    return image.PixelAt(x, image.Height() - 1 - yFromBottom) >> 8;
}

// An offscreen window of the given size with a canvas; the driver clears to a dark blue-grey.
class UiScreen {
public:
    UiScreen(int width, int height) : _platform(Settings(width, height)), _driver(_runtime, _platform) {
        _driver.SetClearColor(Color(0, 0, 0, 1));
        GameObject& go = GameObject::Create("Canvas");
        _canvas = &go.AddComponent<Canvas>();
    }

    // With both anchors at one point, size is the box's own size and position is its centre's
    // offset from that point: anchors at 0, position 20 and size 30 cover 5 to 35. With anchors
    // apart, size is added to the span between them.
    RectTransform& Box(Transform& parent, const Vector2& anchorMin, const Vector2& anchorMax,
                       const Vector2& position, const Vector2& size) {
        GameObject& go = GameObject::Create("Box", &parent);
        // The anchor setters need a RectTransform, so it takes the place of the transform the
        // object was created with.
        auto& rect = go.ReplaceTransform<RectTransform>();
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    engine::Image Draw() {
        _driver.RunFrame();
        return _platform.ReadPixels();
    }

    Canvas& GetCanvas() { return *_canvas; }

private:
    static HeadlessPlatformSettings Settings(int width, int height) {
        HeadlessPlatformSettings s;
        s.Width = width;
        s.Height = height;
        s.Graphics = true;
        return s;
    }

    // Members are built in this order and destroyed in reverse. The driver is constructed from the
    // runtime and the platform, so it must stay below both.
    Runtime _runtime;
    HeadlessPlatform _platform;
    PlatformDriver _driver;
    Canvas* _canvas = nullptr;
};

TEST(UiScreenshot, ImageFilledHalfwayShowsItsLeftHalf) {
    UiScreen screen(120, 80);
    Transform& root = screen.GetCanvas().GetTransform();
    RectTransform& bar = screen.Box(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 20});
    Image& image = bar.GetGameObject().AddComponent<Image>();
    image.SetColor(Color(1, 0.8f, 0, 1));
    image.SetType(ImageType::Filled);
    image.SetFillMethod(FillMethod::Horizontal);
    image.SetFillAmount(0.5f);
    RectTransform& dial = screen.Box(root, {0, 0}, {0, 0}, {20, 20}, {30, 30});
    Image& radial = dial.GetGameObject().AddComponent<Image>();
    radial.SetType(ImageType::Filled);
    radial.SetFillMethod(FillMethod::Radial360);
    radial.SetFillAmount(0.5f);

    const engine::Image shot = screen.Draw();
    // The bar spans x 10..110 at y 30..50: filled 10..60.
    EXPECT_EQ(Rgb(shot, 15, 40), 0xffcc00u);
    // This sample and the next lie five pixels either side of the fill's end, so rounding at the
    // edge cannot change the result.
    EXPECT_EQ(Rgb(shot, 55, 40), 0xffcc00u);
    EXPECT_EQ(Rgb(shot, 65, 40), 0x000000u);
    EXPECT_EQ(Rgb(shot, 105, 40), 0x000000u);
    // Clockwise from the bottom, half a turn covers the dial's left half.
    EXPECT_EQ(Rgb(shot, 10, 20), 0xffffffu);
    // The dial's centre is at 20, 20, so the two samples lie ten pixels to its left and right.
    EXPECT_EQ(Rgb(shot, 30, 20), 0x000000u);
    EXPECT_EQ(ReferenceImage::Compare(shot, Reference("image_fill_half.png")), "");
}

TEST(UiScreenshot, TextWrapsInsideItsRect) {
    UiScreen screen(160, 100);
    // The anchor is the top left corner at 0, 100, which puts the centre at 70, 60 and the box
    // over x 10 to 130 and y 30 to 90.
    RectTransform& box = screen.Box(screen.GetCanvas().GetTransform(), {0, 1}, {0, 1}, {70, -40}, {120, 60});
    Text& text = box.GetGameObject().AddComponent<Text>();
    text.SetColor(Color(1, 1, 1, 1));
    text.SetFontSize(16);
    text.SetText("The cat sits on the mat");
    const engine::Image shot = screen.Draw();

    // Ink on at least two lines (rows of the box's upper and lower half), none right of the box.
    auto inkInRows = [&](int y0, int y1, int x0, int x1) {
        // The text is white on black, so the blue byte alone shows how strongly a pixel is
        // covered.
        int ink = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x)
                ink += (Rgb(shot, x, y) & 0xff) > 128 ? 1 : 0;
        }
        return ink;
    };
    EXPECT_GT(text.Layout().LineCount, 1);
    EXPECT_GT(inkInRows(70, 90, 10, 130), 20);  // first line
    EXPECT_GT(inkInRows(50, 70, 10, 130), 20);  // second line
    EXPECT_EQ(inkInRows(0, 100, 131, 160), 0);
    EXPECT_EQ(ReferenceImage::Compare(shot, Reference("text_wrap.png")), "");
}

// A header strip stretched over the top of a canvas scaled to match the width of 200 x 100.
void BuildScaledCanvas(UiScreen& screen) {
    auto& scaler = screen.GetCanvas().GetGameObject().AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({200, 100});
    // Zero matches the width alone: a window 400 wide gets a scale of 400 / 200 = 2, whatever its
    // height.
    scaler.SetMatchWidthOrHeight(0);
    // The anchors span the top edge, so the width is 200 - 20 = 180 units, and a centre 10 below
    // the top with a height of 20 puts the strip flush with the edge.
    RectTransform& header =
        screen.Box(screen.GetCanvas().GetTransform(), {0, 1}, {1, 1}, {0, -10}, {-20, 20});
    header.GetGameObject().AddComponent<Image>().SetColor(Color(0, 0.6f, 1, 1));
    RectTransform& square =
        screen.Box(screen.GetCanvas().GetTransform(), {0.5f, 0}, {0.5f, 0}, {0, 25}, {30, 30});
    square.GetGameObject().AddComponent<Image>().SetColor(Color(1, 0.2f, 0.2f, 1));
}

TEST(UiScreenshot, CanvasScalesWithTheWindow) {
    struct Case {
        int Width, Height;
        const char* File;
    };
    // The second window is twice as wide but 2.4 times as high, so scaling by height would fail
    // the checks.
    for (const Case& c : {Case{200, 100, "canvas_200x100.png"}, Case{400, 240, "canvas_400x240.png"}}) {
        SCOPED_TRACE(c.File);
        UiScreen screen(c.Width, c.Height);
        BuildScaledCanvas(screen);
        const engine::Image shot = screen.Draw();
        const float s = static_cast<float>(c.Width) / 200.0f;
        // Header: 10 reference units in from each side, 20 high at the top.
        const int top = c.Height - 1;
        // Samples at 12 and 8 units straddle the header's left edge at 10.
        EXPECT_EQ(Rgb(shot, static_cast<int>(12 * s), top - static_cast<int>(10 * s)), 0x0099ffu);
        EXPECT_EQ(Rgb(shot, static_cast<int>(8 * s), top - static_cast<int>(10 * s)), 0x000000u);
        EXPECT_EQ(Rgb(shot, c.Width - static_cast<int>(8 * s), top - static_cast<int>(10 * s)), 0x000000u);
        // Square: 30 units centred 25 units above the bottom.
        EXPECT_EQ(Rgb(shot, c.Width / 2, static_cast<int>(25 * s)), 0xff3333u);
        // The square reaches 15 units from its centre, so 17 is just outside.
        EXPECT_EQ(Rgb(shot, c.Width / 2 + static_cast<int>(17 * s), static_cast<int>(25 * s)), 0x000000u);
        EXPECT_EQ(ReferenceImage::Compare(shot, Reference(c.File)), "");
    }
}

TEST(UiScreenshot, AWorldCanvasKeepsItsBoxAndIsDrawnThroughTheMainCamera) {
    UiScreen screen(120, 80);
    GameObject& eye = GameObject::Create("Eye");
    eye.SetTag(Camera::MAIN_CAMERA_TAG);
    eye.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(60);
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color(0, 0, 0, 1));
    // 400 x 400 units at a hundredth: a 4-unit square at the origin, facing the camera.
    Canvas& canvas = screen.GetCanvas();
    canvas.SetRenderMode(CanvasRenderMode::WorldSpace);
    // The cast is to a reference, so it throws if the canvas has no RectTransform.
    auto& root = dynamic_cast<RectTransform&>(canvas.GetTransform());
    root.SetLocalPosition({0, 0, 0});  // placed on the screen while it was a screen canvas
    root.SetSizeDelta({400, 400});
    root.SetLocalScale({0.01f, 0.01f, 0.01f});
    // Anchors at opposite corners and no extra size make the square fill the canvas.
    RectTransform& square = screen.Box(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    square.GetGameObject().AddComponent<Image>().SetColor(Color(1, 0.2f, 0.2f, 1));

    const engine::Image shot = screen.Draw();
    // Checked after the frame, since drawing is when a canvas could be fitted to the window.
    EXPECT_EQ(root.SizeDelta(), Vector2(400, 400)) << "not the screen's box";
    EXPECT_EQ(root.LocalPosition(), Vector3(0, 0, 0));
    // 80 pixels see 2 x 10 x tan 30 = 11.55 units: the square is 27.7 pixels wide around the centre.
    EXPECT_EQ(Rgb(shot, 60, 40), 0xff3333u);
    // Half the width is about 13.9 pixels, so 12 is inside and 16 outside.
    EXPECT_EQ(Rgb(shot, 60 + 12, 40 + 12), 0xff3333u);
    EXPECT_EQ(Rgb(shot, 60 + 16, 40), 0x000000u);
    EXPECT_EQ(Rgb(shot, 60, 40 - 16), 0x000000u);
    GameObject::Destroy(eye);
}

}  // namespace
}  // namespace engine::ui
