#pragma once

#include <string>

namespace engine {

struct SdlPlatformSettings {
    std::string Title = "catgame";
    // Window size in screen units; the drawable may have more pixels on high-dpi displays.
    int Width = 540;
    int Height = 960;
    // Frames are also paced by sleeping to Application::TargetFrameRate() (60 per second when not set), as
    // vsync does not block everywhere (minimised windows, some drivers).
    bool VSync = true;
};

}  // namespace engine
