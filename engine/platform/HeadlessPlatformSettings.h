#pragma once

#include <functional>
#include <vector>

#include "engine/input/PointerScript.h"

namespace engine {

struct HeadlessPlatformSettings {
    int Width = 540;
    int Height = 960;
    float Dpi = 96.0f;
    float FrameTime = 1.0f / 60.0f;
    // Pointer steps by frame; frame k is the k-th call of PollEvents, counted from 1 like Time::FrameCount().
    PointerScript Script;
    // More pointer steps, asked for in each poll after the script's: `frame` counts as in Script.
    std::function<void(int frame, std::vector<PointerEvent>& events)> Pointer;
    // Draw into an offscreen GL 3.3 core context (SDL's offscreen driver), for screenshots.
    bool Graphics = false;
    // With Graphics: draw only the frames asked for by RequestDraw (screenshots, probes), not every frame.
    // The other frames cost no GL work; a long run's memory stays flat all the same.
    bool DrawOnRequest = false;
    // Replace the process clock, while the platform lives, by one that advances by FrameTime each frame.
    bool UseFrameClock = false;
};

}  // namespace engine
