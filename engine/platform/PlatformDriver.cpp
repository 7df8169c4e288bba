/*
 * Connects a platform to the engine's loop through three hooks held in a private state object.
 * RunFrame takes the frame time from the platform, lets the engine run the hooks in order (poll,
 * clear, pictures), then presents. Scheduled events, captures and the screenshot are stored with a
 * frame number and compared with Time::FrameCount() when their hook runs. Quitting is only
 * recorded here: the owner reads QuitRequested and calls Quit itself.
 */
#include "engine/platform/PlatformDriver.h"

#include <exception>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/IPlatform.h"
#include "engine/platform/QuitSignals.h"

namespace engine {

struct PlatformDriver::Impl {
    Runtime& Engine;
    IPlatform& Platform;
    Color Clear = DEFAULT_CLEAR_COLOR;
    // Set when an event asks for the end; QuitNotified below is separate and records that the
    // application has been told.
    bool QuitReported = false;
    bool QuitNotified = false;
    std::vector<std::pair<std::int64_t, ApplicationEvent>> Scheduled;
    std::optional<std::pair<std::int64_t, std::filesystem::path>> Screenshot;
    bool ScreenshotWritten = false;
    bool ScreenshotFailed = false;
    std::string ScreenshotError;
    std::vector<std::pair<std::int64_t, std::function<void(const Image&)>>> Captures;
    // Empty until the first update, so that one always reaches Screen.
    std::optional<ScreenMetrics> LastMetrics;
    std::vector<LoopHookHandle> Hooks;

    Impl(Runtime& runtime, IPlatform& platform) : Engine(runtime), Platform(platform) {}

    void Deliver(const ApplicationEvent& event) {
        switch (event.Type) {
            case ApplicationEvent::Kind::Focus:
                Application::NotifyFocus(event.Value);
                break;
            case ApplicationEvent::Kind::Pause:
                Application::NotifyPause(event.Value);
                break;
            // Value is not read for a quit; the event alone counts.
            case ApplicationEvent::Kind::Quit:
                QuitReported = true;
                break;
        }
    }

    // Passes the metrics on only when they differ from the last ones, so calling it twice in a
    // poll costs little.
    void UpdateScreen() {
        const ScreenMetrics metrics = Platform.Screen();
        if (LastMetrics == metrics) {
            return;
        }
        LastMetrics = metrics;
        Screen::SetSize(metrics.Width, metrics.Height);
        Screen::SetDpi(metrics.Dpi);
        Screen::SetSafeArea(Rect(metrics.SafeX, metrics.SafeY, metrics.SafeWidth, metrics.SafeHeight));
        // A square drawable counts as portrait.
        Screen::SetOrientation(metrics.Height >= metrics.Width ? ScreenOrientation::Portrait
                                                               : ScreenOrientation::LandscapeLeft);
    }

    // The screen is updated before the events, so that their handlers see the current size, and
    // again afterwards, in case polling changed it.
    void Poll() {
        UpdateScreen();
        for (const ApplicationEvent& event : Platform.PollEvents()) {
            Deliver(event);
        }
        const std::int64_t frame = Time::FrameCount();
        for (const auto& [when, event] : Scheduled) {
            // Entries stay in the list after delivery; the exact match keeps them from firing on
            // later frames. Several for one frame are delivered in the order they were scheduled.
            if (when == frame) {
                Deliver(event);
            }
        }
        UpdateScreen();
    }

    // Collects the callbacks due this frame, reads the pixels once and hands the same picture to
    // each of them.
    void TakeCaptures() {
        const std::int64_t frame = Time::FrameCount();
        // The callbacks are moved out of the list before any of them runs, so one may schedule
        // another capture without disturbing the loop over Captures.
        std::vector<std::function<void(const Image&)>> due;
        for (auto it = Captures.begin(); it != Captures.end();) {
            // Entries for earlier frames are removed without being called. At frame 5, entries for
            // 3, 5 and 8 give one dropped, one due and one kept.
            if (it->first <= frame) {
                if (it->first == frame) {
                    due.push_back(std::move(it->second));
                }
                it = Captures.erase(it);
            } else {
                ++it;
            }
        }
        // What was due has already left the list, so it is dropped when the frame is not drawn,
        // not kept for a later one.
        if (due.empty() || !Platform.DrawsFrame()) {
            return;
        }
        Image picture;
        try {
            picture = Platform.ReadPixels();
        } catch (const std::exception& e) {
            Log::Error("Frame {0} not captured: {1}", frame, std::string(e.what()));
            return;
        }
        for (const auto& use : due) {
            use(picture);
        }
    }

    void TakeScreenshot() {
        // Captures come first and do not depend on a screenshot being scheduled.
        TakeCaptures();
        if (!Screenshot || Screenshot->first != Time::FrameCount()) {
            return;
        }
        try {
            Platform.ReadPixels().SavePng(Screenshot->second);
            ScreenshotWritten = true;
            ScreenshotError.clear();
        } catch (const std::exception& e) {
            ScreenshotFailed = true;
            ScreenshotError = e.what();
            Log::Error("Screenshot not written: {0}", ScreenshotError);
        }
    }
};

PlatformDriver::PlatformDriver(Runtime& runtime, IPlatform& platform)
    : _impl(std::make_unique<Impl>(runtime, platform)) {
    // The hooks hold this plain pointer. It stays valid because the state lives on the heap and
    // the destructor removes the hooks before freeing it.
    Impl* impl = _impl.get();
    PlayerLoop& loop = runtime.Loop();
    impl->Hooks.push_back(
        loop.Add(LoopPhase::Initialization, LoopOrder::InputPoll, [impl] { impl->Poll(); }));
    impl->Hooks.push_back(loop.Add(LoopPhase::Render, CLEAR_ORDER, [impl] {
        if (impl->Platform.DrawsFrame()) {
            impl->Platform.BeginDraw(impl->Clear);
        }
    }));
    impl->Hooks.push_back(loop.Add(LoopPhase::Render, SCREENSHOT_ORDER, [impl] { impl->TakeScreenshot(); }));
    // Makes the size known to code that runs before the first frame.
    impl->UpdateScreen();
}

PlatformDriver::~PlatformDriver() {
    for (LoopHookHandle& hook : _impl->Hooks) {
        hook.Remove();
    }
}

void PlatformDriver::RunFrame() {
    const float deltaTime = _impl->Platform.BeginFrame();
    _impl->Engine.Frame(deltaTime);
    _impl->Platform.Present();
}

bool PlatformDriver::QuitRequested() const {
    // Any one of the three sources is enough; the first is never cleared, so a reported quit stays
    // in force.
    return _impl->QuitReported || Application::QuitRequested() || QuitSignals::Received();
}

void PlatformDriver::Quit() {
    if (!_impl->QuitNotified) {
        _impl->QuitNotified = true;
        Application::NotifyQuit();
    }
}

void PlatformDriver::ScheduleEvent(std::int64_t frame, ApplicationEvent event) {
    _impl->Scheduled.emplace_back(frame, event);
}

void PlatformDriver::ScheduleScreenshot(std::int64_t frame, std::filesystem::path file) {
    // There is one screenshot slot: a new call replaces the earlier one and resets its result.
    _impl->Screenshot.emplace(frame, std::move(file));
    _impl->Platform.RequestDraw(frame);
    _impl->ScreenshotWritten = false;
    _impl->ScreenshotFailed = false;
    // Without graphics the reason is set at once, so it can be read even before the frame is
    // reached.
    _impl->ScreenshotError = _impl->Platform.HasGraphics() ? "" : "the platform has no graphics";
}

void PlatformDriver::ScheduleCapture(std::int64_t frame, std::function<void(const Image&)> use) {
    _impl->Captures.emplace_back(frame, std::move(use));
    _impl->Platform.RequestDraw(frame);
}

bool PlatformDriver::ScreenshotWritten() const {
    return _impl->ScreenshotWritten;
}

bool PlatformDriver::ScreenshotFailed() const {
    return _impl->ScreenshotFailed;
}

const std::string& PlatformDriver::ScreenshotError() const {
    return _impl->ScreenshotError;
}

const Color& PlatformDriver::ClearColor() const {
    return _impl->Clear;
}

void PlatformDriver::SetClearColor(const Color& color) {
    _impl->Clear = color;
}

}  // namespace engine
