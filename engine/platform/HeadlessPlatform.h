#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "engine/platform/HeadlessPlatformSettings.h"
#include "engine/platform/IPlatform.h"

namespace engine {

class FrameClock;
class IClock;
class SdlGlWindow;

// No window, no sound, no real input: a fixed frame time and the pointer script (and, when asked, a clock
// that moves with the frames). With Settings.Graphics it draws into an offscreen surface of the given
// size, so that frames can be read back, and presents every frame it draws as a window does (every frame,
// or with Settings.DrawOnRequest only those asked for): the driver's queued
// work is then done with frame by frame, and a long run's memory stays flat.
class HeadlessPlatform final : public IPlatform {
public:
    // Throws std::runtime_error when graphics are asked for and no offscreen GL context can be made.
    explicit HeadlessPlatform(HeadlessPlatformSettings settings = {});
    ~HeadlessPlatform() override;

    float BeginFrame() override;
    std::vector<ApplicationEvent> PollEvents() override;
    ScreenMetrics Screen() const override;
    bool HasGraphics() const override { return _window != nullptr; }
    bool DrawsFrame() const override;
    void RequestDraw(std::int64_t frame) override;
    void BeginDraw(const Color& color) override;
    Image ReadPixels() const override;
    void Present() override;

    // The number of PollEvents calls so far: the frame being polled, counted from 1.
    int Frame() const { return _frame; }

private:
    HeadlessPlatformSettings _settings;
    std::unique_ptr<SdlGlWindow> _window;
    std::shared_ptr<FrameClock> _clock;
    std::shared_ptr<IClock> _previousClock;
    int _frame = 0;
    // Frames asked for by RequestDraw and not yet drawn, in order.
    std::set<std::int64_t> _drawRequests;
};

}  // namespace engine
