#pragma once

#include <memory>

#include "engine/core/PlayerLoop.h"

namespace engine {

class RuntimeImpl;

// The engine of one process (tests make their own). Owns the scenes and their objects, the time, the
// player loop, the pending starts and the destruction queue, and the application state.
// Constructing one makes it current (Runtime::Current()); destroying it restores the previous one.
//
// The platform drives it: once per frame it calls Frame() (measured frame time from the clock) or
// Frame(dt) (a fixed frame time, for headless runs and tests), and it reports Screen metrics and
// application focus/pause/quit through Screen.h and Application.h. The frame order is in PlayerLoop.h.
//
// Shutdown() (also run by the destructor) destroys every object with its OnDisable/OnDestroy, so the
// services the components use must still exist then.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The current runtime; throws std::logic_error when there is none.
    static Runtime& Current();
    // The current runtime or nullptr.
    static Runtime* TryCurrent() noexcept;

    // Runs one frame with the time since the previous frame measured on the clock's monotonic time
    // (0 for the first frame).
    void Frame();
    // Runs one frame of `unscaledDeltaTime` seconds (negative counts as 0).
    void Frame(float unscaledDeltaTime);

    PlayerLoop& Loop() noexcept;
    // True while Frame() runs; the phase it is in.
    bool InFrame() const noexcept;
    LoopPhase CurrentPhase() const noexcept;

    // Destroys all objects (with callbacks) and ends the scenes. Idempotent.
    void Shutdown();

    RuntimeImpl& Impl() noexcept { return *_impl; }

private:
    std::unique_ptr<RuntimeImpl> _impl;
    Runtime* _previous = nullptr;
};

}  // namespace engine
