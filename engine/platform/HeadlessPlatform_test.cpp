/*
 * Checks the headless platform through what the engine sees of it: input state per frame, frame
 * time, process clock and pixels read back. The first three tests need no GL, while the last two
 * create an offscreen context and draw with it. Tests call the platform's methods directly instead
 * of running a whole engine loop, so each poll stands for one frame.
 */
#include "engine/platform/HeadlessPlatform.h"
#include "engine/core/Clock.h"
#include "engine/core/ClockOverride.h"
#include "engine/core/FakeClock.h"

#include <cmath>

#include <gtest/gtest.h>

// Makes the GL header declare the functions themselves, not just their pointer types, so that the
// last test can call them directly; it has to come before the include.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

// Covers a press, drag and release over several frames, frames without steps, and a press and
// release inside a single frame.
TEST(HeadlessPlatform, ScriptedStepsReachInputOnTheirFrame) {
    HeadlessPlatformSettings settings;
    settings.Script = PointerScript::Parse(
        "{\"frame\": 2, \"type\": \"down\", \"x\": 10, \"y\": 20}\n"
        "{\"frame\": 3, \"type\": \"move\", \"x\": 30, \"y\": 40}\n"
        "{\"frame\": 5, \"type\": \"up\", \"x\": 50, \"y\": 60}\n"
        "{\"frame\": 6, \"type\": \"down\", \"x\": 1, \"y\": 2}\n"
        "{\"frame\": 6, \"type\": \"up\", \"x\": 3, \"y\": 4}\n");
    HeadlessPlatform platform(std::move(settings));

    struct Expected {
        bool Down, Held, Up;
        float X, Y;
    };
    // The position Input reports until a first pointer step arrives.
    const float none = -INFINITY;
    const Expected frames[] = {
        {false, false, false, none, none},  // 0: unused
        {false, false, false, none, none},  // 1: no pointer seen yet
        {true, true, false, 10, 20},        // 2: pressed
        {false, true, false, 30, 40},       // 3: dragged
        {false, true, false, 30, 40},       // 4: still held
        {false, false, true, 50, 60},       // 5: released
        {true, false, true, 3, 4},          // 6: a tap within one frame
        {false, false, false, 3, 4},        // 7: nothing new
    };
    // Starts at 1 because the first poll is frame 1, which leaves entry 0 of the table as padding.
    for (int frame = 1; frame < 8; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_TRUE(platform.PollEvents().empty());
        EXPECT_EQ(platform.Frame(), frame);
        EXPECT_EQ(Input::GetMouseButtonDown(0), frames[frame].Down);
        EXPECT_EQ(Input::GetMouseButton(0), frames[frame].Held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), frames[frame].Up);
        EXPECT_EQ(Input::MousePosition().x, frames[frame].X);
        EXPECT_EQ(Input::MousePosition().y, frames[frame].Y);
        // The script moves only the first button, so the second must stay up throughout.
        EXPECT_FALSE(Input::GetMouseButton(1));
    }
}

TEST(HeadlessPlatform, FixedFrameTimeAndScreenWithoutGraphics) {
    HeadlessPlatform platform;
    EXPECT_FLOAT_EQ(platform.BeginFrame(), 1.0f / 60.0f);
    EXPECT_FALSE(platform.HasGraphics());
    EXPECT_EQ(platform.Screen(), (ScreenMetrics{540, 960, 96.0f, 0.0f, 0.0f, 540.0f, 960.0f}));
    EXPECT_THROW(platform.ReadPixels(), std::logic_error);
    EXPECT_EQ(IPlatform::Current(), &platform);

    HeadlessPlatformSettings settings;
    settings.FrameTime = 0.5f;
    // The settings are copied into a temporary platform, so the same object can be changed and
    // used again below.
    EXPECT_FLOAT_EQ(HeadlessPlatform(settings).BeginFrame(), 0.5f);
    settings.FrameTime = 0.0f;
    EXPECT_THROW(HeadlessPlatform{settings}, std::invalid_argument);
}

TEST(HeadlessPlatform, TheFrameClockMovesOnlyWithTheFramesAndIsPutBackAfterwards) {
    auto fake = std::make_shared<FakeClock>(DateTime(2026, 12, 26, 9, 0, 0, 0, DateTimeKind::Utc));
    // Gives the monotonic clock a start other than zero, so the later check shows that the frame
    // clock continues from it.
    fake->AdvanceSeconds(100.0);
    ClockOverride override(fake);
    {
        HeadlessPlatformSettings settings;
        settings.FrameTime = 0.25f;
        settings.UseFrameClock = true;
        HeadlessPlatform platform(settings);
        // Compares addresses: the platform must have installed a clock of its own, even though
        // both still show the same time.
        EXPECT_NE(&Clock::Current(), fake.get());
        const DateTime start = Clock::UtcNow();
        EXPECT_EQ(start, fake->UtcNow());
        fake->AdvanceSeconds(60.0);  // the machine's time goes on; the run's does not
        EXPECT_EQ(Clock::UtcNow(), start);
        for (int i = 0; i < 4; ++i) {
            platform.BeginFrame();
        }
        // Four frames of 0.25 s make exactly 1 s, since 0.25 has no rounding error in binary.
        EXPECT_EQ(Clock::UtcNow(), start.AddSeconds(1.0));
        // 100 s at the start plus 1 s of frames; the 60 s added to the fake clock afterwards do
        // not count.
        EXPECT_DOUBLE_EQ(Clock::MonotonicSeconds(), 101.0);
    }
    // The platform has left its scope, so its destructor has already restored the fake clock.
    EXPECT_EQ(&Clock::Current(), fake.get());
}

TEST(HeadlessPlatform, OffscreenGraphicsReadBackTheClearColour) {
    HeadlessPlatformSettings settings;
    settings.Width = 64;
    settings.Height = 48;
    settings.Graphics = true;
    HeadlessPlatform platform(settings);
    ASSERT_TRUE(platform.HasGraphics());
    EXPECT_EQ(platform.Screen().Width, 64);
    EXPECT_EQ(platform.Screen().Height, 48);

    platform.PollEvents();
    platform.BeginDraw(Color(1.0f, 0.0f, 0.0f, 0.25f));
    const Image image = platform.ReadPixels();
    ASSERT_EQ(image.Width(), 64);
    ASSERT_EQ(image.Height(), 48);
    // A cleared alpha of 0.25 would read back as about 0x40 in the last byte if it were kept; FF
    // shows that it is replaced.
    EXPECT_EQ(image.PixelAt(0, 0), 0xFF0000FFu);  // opaque whatever the cleared alpha
    EXPECT_EQ(image.PixelAt(63, 47), 0xFF0000FFu);

    // Presented like a window's frame; the next frame reads back its own picture.
    platform.Present();
    platform.PollEvents();
    platform.BeginDraw(Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(platform.ReadPixels().PixelAt(10, 10), 0x0000FFFFu);
}

// Paints the bottom of the surface in a second colour, so a picture returned upside down would
// fail.
TEST(HeadlessPlatform, ReadPixelsPutsTheTopRowFirst) {
    HeadlessPlatformSettings settings;
    settings.Width = 8;
    settings.Height = 6;
    settings.Graphics = true;
    HeadlessPlatform platform(settings);
    // No poll is needed first, because without DrawOnRequest every frame is drawn, even frame 0.
    platform.BeginDraw(Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The scissor limits the second clear to its rectangle; without it the green would cover the
    // whole surface.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 8, 2);  // GL rows count from the bottom
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const Image image = platform.ReadPixels();
    EXPECT_EQ(image.PixelAt(3, 0), 0xFF0000FFu);
    EXPECT_EQ(image.PixelAt(3, 3), 0xFF0000FFu);
    // GL rows 0 and 1 are picture rows 5 and 4 of 6, so green begins at row 4 and row 3 is still
    // red.
    EXPECT_EQ(image.PixelAt(3, 4), 0x00FF00FFu);
    EXPECT_EQ(image.PixelAt(3, 5), 0x00FF00FFu);
}

}  // namespace
}  // namespace engine
