#pragma once

#include "engine/rx/Subject.h"
#include "engine/rx/Unit.h"

namespace engine {

// Feeds the per-frame streams (FrameStreams.h). The Runtime's player loop drives the current runner:
// Update after the task continuations, LateUpdate after the components' LateUpdate, FixedUpdate after
// each physics step. Tests may make their own, install it with Scope and call the passes directly.
// An observer subscribed during a pass gets its first value at the next pass.
class FrameStreamRunner {
public:
    FrameStreamRunner() = default;
    FrameStreamRunner(const FrameStreamRunner&) = delete;
    FrameStreamRunner& operator=(const FrameStreamRunner&) = delete;

    // The innermost Scope's runner, else the current Runtime's. Throws std::logic_error without either.
    static FrameStreamRunner& Current();

    class Scope {
    public:
        explicit Scope(FrameStreamRunner& runner);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        FrameStreamRunner* _previous;
    };

    void Update() { _update.OnNext(Unit{}); }
    void LateUpdate() { _lateUpdate.OnNext(Unit{}); }
    void FixedUpdate() { _fixedUpdate.OnNext(Unit{}); }

    const Subject<Unit>& UpdateStream() const { return _update; }
    const Subject<Unit>& LateUpdateStream() const { return _lateUpdate; }
    const Subject<Unit>& FixedUpdateStream() const { return _fixedUpdate; }

private:
    Subject<Unit> _update, _lateUpdate, _fixedUpdate;
};

}  // namespace engine
