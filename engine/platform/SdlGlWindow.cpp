/*
 * Creates an SDL window with its OpenGL context and wraps the GL work around a frame: clearing,
 * reading back pixels, swapping and limiting queued work. The constructor builds everything into a
 * local Impl and stores it only at the end, so a throw halfway releases what was already made.
 * BeginDraw, ReadPixels and WaitForEarlierFrames act on the context that is current on the calling
 * thread, which the constructor sets for its own thread.
 */
#include "engine/platform/SdlGlWindow.h"

#include <stdexcept>
#include <vector>

#include <SDL.h>

// Must come before the header, which declares the GL function prototypes only when this is
// defined.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

namespace engine {

namespace {

constexpr float DEFAULT_DPI = 96.0f;
// The length of one wait attempt, not a limit on the whole wait: WaitForEarlierFrames repeats it
// after a timeout.
constexpr GLuint64 FENCE_WAIT_NANOSECONDS = 1'000'000'000;

std::runtime_error SdlFailure(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace

struct SdlGlWindow::Impl {
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
    bool VSync = false;
    // The end of the last frame given to WaitForEarlierFrames.
    GLsync Frame = nullptr;

    // The fence goes first because deleting it needs the context, then the context, then the
    // window. The null checks let an Impl be destroyed at whatever point the constructor threw.
    ~Impl() {
        if (Frame != nullptr) {
            glDeleteSync(Frame);
        }
        if (Context != nullptr) {
            SDL_GL_DeleteContext(Context);
        }
        if (Window != nullptr) {
            SDL_DestroyWindow(Window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

SdlGlWindow::SdlGlWindow(const Options& options) {
    if (options.Offscreen) {
        // The override is needed only while SDL picks its driver. It is reset before the result is
        // checked, so a failed start does not leave later windows offscreen.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    const int initResult = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (options.Offscreen) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    if (initResult != 0) {
        throw SdlFailure(options.Offscreen ? "SDL offscreen video" : "SDL video");
    }
    // Made only after SDL_InitSubSystem succeeded, because ~Impl gives back exactly that one
    // initialisation.
    auto impl = std::make_unique<Impl>();
    // Without a display SDL falls back to drivers that show nothing; a window is only useful when seen,
    // unless SDL_VIDEODRIVER asks for such a driver on purpose (tests).
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!options.Offscreen && (driver == "offscreen" || driver == "dummy") &&
        SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        throw std::runtime_error("no display to open a window on (SDL found only its " + driver + " driver)");
    }

    // The attributes are global to SDL and are read when the window and the context are created,
    // so values left from an earlier window are reset and the new ones set before
    // SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.Offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    impl->Window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.Width, options.Height, flags);
    if (impl->Window == nullptr) {
        throw SdlFailure("SDL window");
    }
    impl->Context = SDL_GL_CreateContext(impl->Window);
    if (impl->Context == nullptr) {
        throw SdlFailure("OpenGL 3.3 core context");
    }
    if (SDL_GL_MakeCurrent(impl->Window, impl->Context) != 0) {
        throw SdlFailure("OpenGL context");
    }
    // Setting the interval needs a current context. The field records what the driver accepted,
    // not what was asked, so HasVSync may be false although the options wanted it.
    impl->VSync = options.VSync && !options.Offscreen && SDL_GL_SetSwapInterval(1) == 0;
    if (!impl->VSync) {
        SDL_GL_SetSwapInterval(0);
    }
    _impl = std::move(impl);
}

SdlGlWindow::~SdlGlWindow() = default;

int SdlGlWindow::DrawableWidth() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(_impl->Window, &w, &h);
    return w;
}

int SdlGlWindow::DrawableHeight() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(_impl->Window, &w, &h);
    return h;
}

int SdlGlWindow::WindowWidth() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_impl->Window, &w, &h);
    return w;
}

int SdlGlWindow::WindowHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(_impl->Window, &w, &h);
    return h;
}

float SdlGlWindow::Dpi() const {
    const int display = SDL_GetWindowDisplayIndex(_impl->Window);
    float dpi = 0.0f;
    // The negated comparison also turns away NaN, so callers get a positive number, 96 if the
    // display tells nothing useful.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f)) {
        return DEFAULT_DPI;
    }
    return dpi;
}

bool SdlGlWindow::IsMinimized() const {
    return (SDL_GetWindowFlags(_impl->Window) & SDL_WINDOW_MINIMIZED) != 0;
}

bool SdlGlWindow::HasVSync() const {
    return _impl->VSync;
}

void SdlGlWindow::BeginDraw(float red, float green, float blue, float alpha) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, DrawableWidth(), DrawableHeight());
    // glClear obeys the scissor box and the colour and depth write masks; state left by earlier
    // drawing would otherwise keep parts of the last frame.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(red, green, blue, alpha);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

Image SdlGlWindow::ReadPixels() const {
    const int width = DrawableWidth();
    const int height = DrawableHeight();
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<size_t>(height));
    // Drains errors left by earlier calls, so that the check after glReadPixels reports on this
    // read.
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // Rows are then packed without padding, which is what the size computed from row expects.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        throw std::runtime_error("reading the framebuffer failed with GL error " + std::to_string(error));
    }
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // GL delivers the bottom row first: with a height of 100, target row 0 comes from source
        // row 99 and target row 99 from source row 0.
        const auto* source = bottomUp.data() + static_cast<size_t>(height - 1 - y) * row;
        auto* target = topDown.data() + static_cast<size_t>(y) * row;
        for (size_t i = 0; i < row; i += 4) {
            target[i] = source[i];
            target[i + 1] = source[i + 1];
            target[i + 2] = source[i + 2];
            // The image is opaque whatever blending left in the framebuffer's alpha.
            target[i + 3] = 255;
        }
    }
    return Image(width, height, std::move(topDown));
}

void SdlGlWindow::Swap() {
    SDL_GL_SwapWindow(_impl->Window);
}

void SdlGlWindow::WaitForEarlierFrames() {
    // Placed before the wait, so it marks the end of the frame just drawn. The first call finds no
    // earlier fence and only stores this one.
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    if (_impl->Frame != nullptr) {
        // Drivers may give up waiting early; then again, until the frame before this one is done.
        GLenum result = GL_TIMEOUT_EXPIRED;
        while (result == GL_TIMEOUT_EXPIRED) {
            // The flush bit sends pending commands on their way, as an unflushed fence might never
            // be reached. A result other than a timeout ends the loop, GL_WAIT_FAILED included.
            result = glClientWaitSync(_impl->Frame, GL_SYNC_FLUSH_COMMANDS_BIT, FENCE_WAIT_NANOSECONDS);
        }
        glDeleteSync(_impl->Frame);
    }
    _impl->Frame = fence;
}

}  // namespace engine
