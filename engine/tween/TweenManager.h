#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// Runs the top-level tweens. The Runtime's player loop drives the current manager once per frame, after
// the components' Update and the per-frame streams, with Time's scaled and unscaled frame time. Tests may
// make their own, install it with Scope and call Update with chosen times.
//
// Tweens made during an update first move at the next one. A tween whose linked object (the target of a
// transform tween) is destroyed dies quietly: no callback, its awaiters resume. An exception from a
// tween's callback is logged and the tween goes on; one from its setter is logged and ends that tween.
// Shutting down (KillAll: the Runtime's manager at the start of Runtime::Shutdown, any manager when it is
// destroyed) ends
// every running tween without callbacks, and every later one as it is made: their awaiters resume with
// OperationCanceled (WaitStatus::Canceled when quiet), as the task scheduler's waits do, so that the
// routines unwind and free their frames.
class TweenManager {
public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The innermost Scope's manager, else the current Runtime's. Throws std::logic_error without either.
    static TweenManager& Current();

    class Scope {
    public:
        explicit Scope(TweenManager& manager);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TweenManager* _previous;
    };

    void Update(float deltaTime, float unscaledDeltaTime);

    void Add(std::shared_ptr<tween_detail::TweenCore> tween);
    // Kills the tweens whose target is `target`, also inside sequences; returns how many.
    int KillTarget(const void* target, bool complete);
    // Top-level tweens still running.
    std::size_t ActiveCount() const;

    // Ends every tween now and from then on (see above). Idempotent.
    void KillAll();
    bool IsClosed() const { return _closed; }

private:
    std::vector<std::shared_ptr<tween_detail::TweenCore>> _tweens;
    int _updating = 0;
    bool _closed = false;
};

}  // namespace engine
