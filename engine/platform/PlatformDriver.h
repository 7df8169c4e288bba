#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/platform/ApplicationEvent.h"
#include "engine/platform/Image.h"

namespace engine {

class IPlatform;
class Runtime;

// Runs a Runtime on a platform. It registers
//  - in Initialization (LoopOrder::InputPoll): the platform's input poll; focus and pause go to
//    Application, the drawable size, dpi and safe area to Screen;
//  - in Render (CLEAR_ORDER, before the cameras): a clear of the default framebuffer to the clear colour;
//  - in Render (SCREENSHOT_ORDER, after everything drawn): the scheduled screenshot and captures.
// A quit reported by the platform, asked for by the game (Application::Quit) or signalled to the process
// (QuitSignals) ends the run: the owner stops calling RunFrame and calls Quit().
class PlatformDriver {
public:
    static constexpr int CLEAR_ORDER = 0;
    static constexpr int SCREENSHOT_ORDER = 1000000;
    // Shown until cameras draw: a dark blue-grey.
    static constexpr Color DEFAULT_CLEAR_COLOR{0.18f, 0.21f, 0.26f, 1.0f};

    PlatformDriver(Runtime& runtime, IPlatform& platform);
    ~PlatformDriver();

    PlatformDriver(const PlatformDriver&) = delete;
    PlatformDriver& operator=(const PlatformDriver&) = delete;

    // One frame: the platform's frame time, Runtime::Frame, then the platform shows it.
    void RunFrame();

    bool QuitRequested() const;
    // Tells the application it is quitting (OnApplicationQuit, Application::Quitting), once.
    void Quit();

    // Delivers `event` in the input poll of frame `frame` (as Time::FrameCount() counts), after the
    // platform's own events of that frame.
    void ScheduleEvent(std::int64_t frame, ApplicationEvent event);

    // Writes a PNG of frame `frame` to `file`. Needs a platform with graphics.
    void ScheduleScreenshot(std::int64_t frame, std::filesystem::path file);
    bool ScreenshotWritten() const;
    // Calls `use` with the picture of frame `frame` once everything of that frame is drawn, and asks the
    // platform to draw that frame (one that draws on request draws no other). Needs a platform with
    // graphics; without, `use` is never called.
    void ScheduleCapture(std::int64_t frame, std::function<void(const Image&)> use);
    // The frame was reached but the picture could not be made or written (no room, no permission).
    bool ScreenshotFailed() const;
    // Why the scheduled screenshot was not written; empty while it is pending or once it was written.
    const std::string& ScreenshotError() const;

    const Color& ClearColor() const;
    void SetClearColor(const Color& color);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
