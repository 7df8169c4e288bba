#pragma once

#include "engine/input/PointerScript.h"

namespace engine {

struct HeadlessPlatformSettings {
    int Width = 540;
    int Height = 960;
    float Dpi = 96.0f;
    float FrameTime = 1.0f / 60.0f;
    // Pointer steps by frame; frame k is the k-th call of PollEvents, counted from 1 like Time::FrameCount().
    PointerScript Script;
    // Draw into an offscreen GL 3.3 core context (SDL's offscreen driver), for screenshots.
    bool Graphics = false;
    // Replace the process clock, while the platform lives, by one that advances by FrameTime each frame.
    bool UseFrameClock = false;
};

}  // namespace engine
