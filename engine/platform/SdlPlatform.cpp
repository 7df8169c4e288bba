/*
 * Connects a frame loop to SDL: it measures the time step, turns SDL's event queue into
 * application events and pointer input, and paces presentation. PollEvents drains the queue
 * through Impl::Handle, which passes pointer events straight to InputDriver and appends focus,
 * pause and quit to the list it returns. Positions are converted on the way from SDL's top-left
 * origin to pixels from the bottom left. BeginFrame and Present keep separate time marks, one for
 * the step and one for the sleep. InputDriver is reached through static calls, so the constructor
 * and the destructor both reset it.
 */
#include "engine/platform/SdlPlatform.h"

#include <algorithm>
#include <optional>

#include <SDL.h>

#include "engine/core/Application.h"
#include "engine/input/InputDriver.h"
#include "engine/platform/SdlGlWindow.h"

namespace engine {

namespace {

// What BeginFrame reports until there is an earlier frame to measure from, so that the first step
// is not zero.
constexpr float FIRST_FRAME_TIME = 1.0f / 60.0f;
constexpr int DEFAULT_FRAME_RATE = 60;
constexpr double MAX_FRAME_TIME = 1.0 / 3.0;

// The result differs from SDL's own order, where the middle button comes before the right one.
// Handle drops the buttons that give -1.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

struct SdlPlatform::Impl {
    // Must stay declared before Window: members are initialised in this order, and the window's
    // options are read from Settings.
    SdlPlatformSettings Settings;
    SdlGlWindow Window;
    Uint64 LastFrame = 0;
    Uint64 LastPresent = 0;
    float DeltaTime = FIRST_FRAME_TIME;
    bool Focused = true;
    bool Paused = false;
    // The finger acting as the primary pointer, from its touch down to its lift; empty in between.
    std::optional<SDL_FingerID> PrimaryFinger;

    explicit Impl(SdlPlatformSettings settings)
        : Settings(std::move(settings)),
          Window(
              SdlGlWindow::Options{Settings.Title, Settings.Width, Settings.Height, false, Settings.VSync}) {}

    // Window coordinates (top-left origin, screen units) to pixels from the bottom left.
    void MouseToPixels(int x, int y, float& px, float& py) const {
        // At least 1, so that a window reporting no size does not cause a division by zero.
        const int windowW = std::max(1, Window.WindowWidth());
        const int windowH = std::max(1, Window.WindowHeight());
        const float scaleX = static_cast<float>(Window.DrawableWidth()) / static_cast<float>(windowW);
        const float scaleY = static_cast<float>(Window.DrawableHeight()) / static_cast<float>(windowH);
        px = static_cast<float>(x) * scaleX;
        // Pixel rows run from 0 to height - 1: with 100 units over 100 pixels, y = 0 becomes 99
        // and y = 99 becomes 0.
        py = static_cast<float>(Window.DrawableHeight() - 1) - static_cast<float>(y) * scaleY;
    }

    // Touch coordinates (0..1 over the window, top-left origin) to pixels from the bottom left.
    void TouchToPixels(float x, float y, float& px, float& py) const {
        px = x * static_cast<float>(Window.DrawableWidth());
        // A touch is a continuous position, so no row is subtracted: over 100 pixels y = 0.25
        // becomes 75, and y = 0 becomes 100, the upper edge itself.
        py = (1.0f - y) * static_cast<float>(Window.DrawableHeight());
    }

    void SetFocus(bool focused, std::vector<ApplicationEvent>& events) {
        // The window system may repeat a message; comparing with the last known state gives one
        // event per change.
        if (Focused != focused) {
            Focused = focused;
            events.push_back({ApplicationEvent::Kind::Focus, focused});
        }
    }

    void SetPause(bool paused, std::vector<ApplicationEvent>& events) {
        if (Paused != paused) {
            Paused = paused;
            events.push_back({ApplicationEvent::Kind::Pause, paused});
        }
    }

    void Handle(const SDL_Event& event, std::vector<ApplicationEvent>& events) {
        float x = 0.0f;
        float y = 0.0f;
        switch (event.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
                events.push_back({ApplicationEvent::Kind::Quit, true});
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPause(true, events);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPause(false, events);
                break;
            case SDL_WINDOWEVENT:
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        SetFocus(true, events);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        SetFocus(false, events);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        SetPause(true, events);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    // A minimised window can come back straight to maximised, so this ends the
                    // pause as well.
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        SetPause(false, events);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = ButtonIndex(event.button.button);
                // SDL also reports touches as mouse events under this id; the finger cases below
                // handle them already, and taking both would press twice for one touch.
                if (event.button.which == SDL_TOUCH_MOUSEID || button < 0) {
                    break;
                }
                MouseToPixels(event.button.x, event.button.y, x, y);
                if (event.type == SDL_MOUSEBUTTONDOWN) {
                    InputDriver::Press(button, x, y);
                } else {
                    InputDriver::Release(button, x, y);
                }
                break;
            }
            case SDL_MOUSEMOTION:
                if (event.motion.which != SDL_TOUCH_MOUSEID) {
                    MouseToPixels(event.motion.x, event.motion.y, x, y);
                    InputDriver::Move(x, y);
                }
                break;
            case SDL_FINGERDOWN:
                // Further fingers are ignored while one is primary. When it lifts, a finger still
                // down does not take over; only a new touch does.
                if (!PrimaryFinger) {
                    PrimaryFinger = event.tfinger.fingerId;
                    TouchToPixels(event.tfinger.x, event.tfinger.y, x, y);
                    InputDriver::Press(0, x, y);
                }
                break;
            case SDL_FINGERMOTION:
                // An empty PrimaryFinger equals no id, so this is false as well when no finger is
                // primary.
                if (PrimaryFinger == event.tfinger.fingerId) {
                    TouchToPixels(event.tfinger.x, event.tfinger.y, x, y);
                    InputDriver::Move(x, y);
                }
                break;
            case SDL_FINGERUP:
                if (PrimaryFinger == event.tfinger.fingerId) {
                    PrimaryFinger.reset();
                    TouchToPixels(event.tfinger.x, event.tfinger.y, x, y);
                    InputDriver::Release(0, x, y);
                }
                break;
            default:
                break;
        }
    }
};

SdlPlatform::SdlPlatform(SdlPlatformSettings settings) {
    InputDriver::Reset();
    _impl = std::make_unique<Impl>(std::move(settings));
}

SdlPlatform::~SdlPlatform() {
    InputDriver::Reset();
}

float SdlPlatform::BeginFrame() {
    const Uint64 now = SDL_GetPerformanceCounter();
    if (_impl->LastFrame != 0) {
        const double elapsed =
            static_cast<double>(now - _impl->LastFrame) / static_cast<double>(SDL_GetPerformanceFrequency());
        // A stall of 2 seconds is reported as a third of a second, which keeps code that moves
        // things by the time step from making a huge jump.
        _impl->DeltaTime = static_cast<float>(std::clamp(elapsed, 0.0, MAX_FRAME_TIME));
    }
    _impl->LastFrame = now;
    return _impl->DeltaTime;
}

std::vector<ApplicationEvent> SdlPlatform::PollEvents() {
    // Comes before the loop, so that presses and releases handled below count for the new frame
    // and those of the previous poll no longer do.
    InputDriver::BeginFrame();
    std::vector<ApplicationEvent> events;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        _impl->Handle(event, events);
    }
    return events;
}

ScreenMetrics SdlPlatform::Screen() const {
    const int width = _impl->Window.DrawableWidth();
    const int height = _impl->Window.DrawableHeight();
    return ScreenMetrics{width,
                         height,
                         _impl->Window.Dpi(),
                         0.0f,
                         0.0f,
                         static_cast<float>(width),
                         static_cast<float>(height)};
}

void SdlPlatform::BeginDraw(const Color& color) {
    _impl->Window.BeginDraw(color.r, color.g, color.b, color.a);
}

Image SdlPlatform::ReadPixels() const {
    return _impl->Window.ReadPixels();
}

void SdlPlatform::Present() {
    const bool minimized = _impl->Window.IsMinimized();
    // Without a swap nothing here waits for the display, and the sleep below alone holds the loop
    // back.
    if (!minimized) {
        _impl->Window.Swap();
    }
    // Vsync alone may not block (some drivers, minimised windows): pace to the target frame rate as well.
    const int target =
        Application::TargetFrameRate() > 0 ? Application::TargetFrameRate() : DEFAULT_FRAME_RATE;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 frame = frequency / static_cast<Uint64>(target);
    const Uint64 elapsed = SDL_GetPerformanceCounter() - _impl->LastPresent;
    if (_impl->LastPresent != 0 && elapsed < frame) {
        // With 1,000,000,000 ticks per second and a target of 60, a frame is 16,666,666 ticks;
        // after 10,000,000 of them 6,666,666 remain, which is cut to 6 ms.
        SDL_Delay(static_cast<Uint32>((frame - elapsed) * 1000 / frequency));
    }
    // Read after the sleep, so that the time slept is not counted towards the next frame.
    _impl->LastPresent = SDL_GetPerformanceCounter();
}

}  // namespace engine
