#pragma once

#include <memory>
#include <string>

#include "engine/platform/Image.h"

namespace engine {

// An SDL window with a current OpenGL 3.3 core context; offscreen through SDL's offscreen video driver.
// Used by the platforms; throws std::runtime_error with SDL's reason when no such window can be made.
class SdlGlWindow {
public:
    struct Options {
        std::string Title = "catgame";
        int Width = 540;
        int Height = 960;
        bool Offscreen = false;
        bool VSync = true;
    };

    explicit SdlGlWindow(const Options& options);
    ~SdlGlWindow();

    SdlGlWindow(const SdlGlWindow&) = delete;
    SdlGlWindow& operator=(const SdlGlWindow&) = delete;

    int DrawableWidth() const;
    int DrawableHeight() const;
    int WindowWidth() const;
    int WindowHeight() const;
    float Dpi() const;
    bool IsMinimized() const;
    bool HasVSync() const;

    void BeginDraw(float red, float green, float blue, float alpha);
    Image ReadPixels() const;
    void Swap();
    // Marks the end of a frame and waits until the frame before it is drawn, so that at most one frame of
    // work stays queued in the driver (as a window's buffer swaps keep it).
    void WaitForEarlierFrames();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
