/*
 * Drives a real SdlPlatform through SDL's event queue and checks the application events, Input
 * state and pixels that result. Each test gets a fresh window of 200 by 100 from the fixture,
 * whose helpers push made-up SDL events. These take effect only at the next PollEvents, and each
 * poll counts as one input frame, so the order of push, poll and check matters.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/input/Input.h"

// Runs on SDL's offscreen video driver (SDL_VIDEODRIVER=offscreen in the test environment); events are pushed
// into SDL's queue as the window system would deliver them.
namespace engine {
namespace {

class SdlPlatformTest : public ::testing::Test {
protected:
    // The zero given to setenv keeps a driver already set in the environment. Having the variable
    // set also matters to SdlGlWindow, which otherwise refuses an offscreen driver for a window
    // not asked to be offscreen.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SdlPlatformSettings settings;
        settings.Width = 200;
        settings.Height = 100;
        settings.VSync = false;
        _platform = std::make_unique<SdlPlatform>(settings);
        _platform->PollEvents();  // what the window system says about the new window
    }

    static void PushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
    }

    // The default for which stands for an ordinary mouse; SDL_TOUCH_MOUSEID marks an event as made
    // from a touch.
    static void PushMouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        event.button.which = which;
        SDL_PushEvent(&event);
    }

    static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<SdlPlatform> _platform;
};

TEST_F(SdlPlatformTest, HasAGlContextOfTheWindowSize) {
    EXPECT_TRUE(_platform->HasGraphics());
    EXPECT_EQ(_platform->Screen().Width, 200);
    EXPECT_EQ(_platform->Screen().Height, 100);
    EXPECT_GT(_platform->Screen().Dpi, 0.0f);
    // No earlier frame exists to measure from, so this is the fixed first step.
    EXPECT_GT(_platform->BeginFrame(), 0.0f);
    _platform->BeginDraw(Color(0.0f, 0.0f, 1.0f, 1.0f));
    const Image image = _platform->ReadPixels();
    EXPECT_EQ(image.Width(), 200);
    // The channels read as red, green, blue, alpha from the highest byte down: 00, 00, FF, FF for
    // the opaque blue of the clear.
    EXPECT_EQ(image.PixelAt(100, 50), 0x0000FFFFu);
    _platform->Present();
}

TEST_F(SdlPlatformTest, FocusMinimiseAndCloseBecomeApplicationEventsOncePerChange) {
    using Kind = ApplicationEvent::Kind;
    // The platform starts out as focused, so the first loss is a change and the second one is not.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(_platform->PollEvents(),
              (std::vector<ApplicationEvent>{{Kind::Focus, false}, {Kind::Pause, true}}));

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(_platform->PollEvents(),
              (std::vector<ApplicationEvent>{{Kind::Pause, false}, {Kind::Focus, true}, {Kind::Quit, true}}));
    // The focus and pause states persist between polls, but the events are handed out once.
    EXPECT_TRUE(_platform->PollEvents().empty());
}

TEST_F(SdlPlatformTest, MouseDrivesThePointerWithTheOriginAtTheBottomLeft) {
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 0);
    _platform->PollEvents();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition().x, 10.0f);
    // 100 rows: 100 - 1 - 0 = 99, the top row.
    EXPECT_EQ(Input::MousePosition().y, 99.0f);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 20;
    motion.motion.y = 99;
    SDL_PushEvent(&motion);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 20, 99);
    _platform->PollEvents();
    // The left press belongs to the previous poll; the button is still held but no longer newly
    // pressed.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::MousePosition().y, 0.0f);

    PushMouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 50);
    _platform->PollEvents();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::MousePosition().x, 30.0f);
}

TEST_F(SdlPlatformTest, FirstTouchDrivesThePrimaryPointerAndOtherFingersAreIgnored) {
    PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.25f);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 0,
                    SDL_TOUCH_MOUSEID);  // SDL's copy of the touch
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    _platform->PollEvents();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // 0.5 * 200 = 100 and (1 - 0.25) * 100 = 75. Had the mouse copy at 0, 0 or finger 8 been
    // accepted, the pointer would be elsewhere.
    EXPECT_EQ(Input::MousePosition().x, 100.0f);
    EXPECT_EQ(Input::MousePosition().y, 75.0f);

    // Finger 8 must neither move the pointer nor, by lifting, release the button that finger 7
    // holds.
    PushFinger(SDL_FINGERMOTION, 8, 0.1f, 0.1f);
    PushFinger(SDL_FINGERUP, 8, 0.1f, 0.1f);
    PushFinger(SDL_FINGERMOTION, 7, 0.0f, 1.0f);
    _platform->PollEvents();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MousePosition().x, 0.0f);
    EXPECT_EQ(Input::MousePosition().y, 0.0f);

    PushFinger(SDL_FINGERUP, 7, 1.0f, 0.0f);
    _platform->PollEvents();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // A touch at the upper edge gives the full height of 100, where the mouse ends at 99.
    EXPECT_EQ(Input::MousePosition().y, 100.0f);
}

}  // namespace
}  // namespace engine
