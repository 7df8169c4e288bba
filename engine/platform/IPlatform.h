#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/ApplicationEvent.h"
#include "engine/platform/Image.h"
#include "engine/platform/ScreenMetrics.h"

namespace engine {

// The machine under the engine: frame time, input, the window and its GL 3.3 core context.
// One platform is current at a time: the most recently constructed one, until it is destroyed.
class IPlatform {
public:
    virtual ~IPlatform();

    IPlatform(const IPlatform&) = delete;
    IPlatform& operator=(const IPlatform&) = delete;

    // Starts a frame, before Runtime::Frame: the seconds since the previous frame began (fixed when
    // headless).
    virtual float BeginFrame() = 0;

    // Once per frame, in the Initialization phase: starts a new input frame, feeds the pointer to the input
    // module and returns the application events that happened since the previous call.
    virtual std::vector<ApplicationEvent> PollEvents() = 0;

    // Size of the drawable area in pixels, dpi and safe area.
    virtual ScreenMetrics Screen() const = 0;

    // True when the platform has a GL 3.3 core context, current on the main thread.
    virtual bool HasGraphics() const = 0;

    // True when this frame is drawn: the platform has graphics and, if it draws on request only, the frame
    // was asked for (RequestDraw). Renderers draw nothing on other frames; what they simulate goes on.
    virtual bool DrawsFrame() const { return HasGraphics(); }

    // Asks for frame `frame` (as Time::FrameCount() counts) to be drawn. A platform that draws every frame
    // ignores it.
    virtual void RequestDraw(std::int64_t /*frame*/) {}

    // Binds the default framebuffer over the whole drawable and clears colour and depth.
    virtual void BeginDraw(const Color& color) = 0;

    // The default framebuffer as drawn so far this frame, opaque. Throws std::logic_error without graphics.
    virtual Image ReadPixels() const = 0;

    // Last thing of a frame: shows what was drawn.
    virtual void Present() = 0;

    static IPlatform* Current();

protected:
    IPlatform();
};

}  // namespace engine
