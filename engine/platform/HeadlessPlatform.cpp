/*
 * Drives a run without a real window by counting polls as frames and replaying pointer steps for
 * each count. A frame goes BeginFrame, PollEvents, BeginDraw, Present. The poll raises the frame
 * number that the drawing calls then check against the requested frames, so the order matters. The
 * process clock and the input state are shared with the rest of the program, and the destructor
 * puts the one back and resets the other.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <stdexcept>

#include "engine/core/Clock.h"
#include "engine/input/InputDriver.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/SdlGlWindow.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(HeadlessPlatformSettings settings) : _settings(std::move(settings)) {
    if (_settings.Width <= 0 || _settings.Height <= 0) {
        throw std::invalid_argument("HeadlessPlatform: the screen needs a positive size");
    }
    // Written as a negated comparison so that NaN is rejected along with zero and negative values.
    if (!(_settings.FrameTime > 0.0f)) {
        throw std::invalid_argument("HeadlessPlatform: the frame time must be positive");
    }
    InputDriver::Reset();
    if (_settings.Graphics) {
        SdlGlWindow::Options options;
        options.Width = _settings.Width;
        options.Height = _settings.Height;
        options.Offscreen = true;
        options.VSync = false;
        _window = std::make_unique<SdlGlWindow>(options);
    }
    // The clock is swapped last: if creating the window throws, the destructor does not run and
    // could not put the old clock back.
    if (_settings.UseFrameClock) {
        _clock = std::make_shared<FrameClock>(Clock::Current());
        _previousClock = Clock::SetCurrent(_clock);
    }
}

HeadlessPlatform::~HeadlessPlatform() {
    if (_clock) {
        Clock::SetCurrent(_previousClock);
    }
    InputDriver::Reset();
}

float HeadlessPlatform::BeginFrame() {
    if (_clock) {
        _clock->Advance(_settings.FrameTime);
    }
    return _settings.FrameTime;
}

std::vector<ApplicationEvent> HeadlessPlatform::PollEvents() {
    ++_frame;
    InputDriver::BeginFrame();
    for (const PointerEvent& event : _settings.Script.EventsAt(_frame)) {
        InputDriver::Apply(event);
    }
    if (_settings.Pointer) {
        std::vector<PointerEvent> events;
        _settings.Pointer(_frame, events);
        for (const PointerEvent& event : events) {
            InputDriver::Apply(event);
        }
    }
    return {};
}

ScreenMetrics HeadlessPlatform::Screen() const {
    const int width = _window ? _window->DrawableWidth() : _settings.Width;
    const int height = _window ? _window->DrawableHeight() : _settings.Height;
    return ScreenMetrics{
        width, height, _settings.Dpi, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

bool HeadlessPlatform::DrawsFrame() const {
    return _window && (!_settings.DrawOnRequest || _drawRequests.contains(_frame));
}

void HeadlessPlatform::RequestDraw(std::int64_t frame) {
    // A frame already passed is ignored, while the frame being polled is still accepted because
    // its drawing comes later.
    if (frame >= _frame) {
        _drawRequests.insert(frame);
    }
}

void HeadlessPlatform::BeginDraw(const Color& color) {
    if (DrawsFrame()) {
        _window->BeginDraw(color.r, color.g, color.b, color.a);
    }
}

void HeadlessPlatform::Present() {
    if (DrawsFrame()) {
        _window->Swap();
        _window->WaitForEarlierFrames();
    }
    // Drops this frame's request and any older one, drawn or not; with requests 3 and 7, only 7 is
    // left after frame 3.
    _drawRequests.erase(_drawRequests.begin(), _drawRequests.upper_bound(_frame));
}

Image HeadlessPlatform::ReadPixels() const {
    if (!_window) {
        throw std::logic_error("HeadlessPlatform: no graphics to read back (Settings.Graphics is off)");
    }
    return _window->ReadPixels();
}

}  // namespace engine
