#pragma once

#include <memory>

#include "engine/platform/IPlatform.h"
#include "engine/platform/SdlPlatformSettings.h"

namespace engine {

// A resizable SDL2 window with an OpenGL 3.3 core context. The mouse and the first touch drive the primary
// pointer; focus, minimise (pause) and close (quit) become application events.
class SdlPlatform final : public IPlatform {
public:
    // Throws std::runtime_error when the window or the GL context cannot be made.
    explicit SdlPlatform(SdlPlatformSettings settings = {});
    ~SdlPlatform() override;

    float BeginFrame() override;
    std::vector<ApplicationEvent> PollEvents() override;
    ScreenMetrics Screen() const override;
    bool HasGraphics() const override { return true; }
    void BeginDraw(const Color& color) override;
    Image ReadPixels() const override;
    void Present() override;

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
