#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tween_detail {

// Times within this much of a boundary count as having reached it (3 frames of 0.1 s end 0.3 s).
inline constexpr double TIME_TOLERANCE = 1e-5;

// The timeline shared by tweeners and sequences. Time runs from the tween's start, delay included.
// Owned by shared_ptr: by the TweenManager (top-level tweens), a parent sequence, and handles.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    TweenCore();
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore();

    // Configuration.
    float duration = 0;  // of one loop; the speed while speed-based and not started
    float delay = 0;
    int loops = 1;  // -1: infinite
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    float overshoot = BACK_OVERSHOOT;
    bool ignoreTimeScale = false;
    bool speedBased = false;
    bool relative = false;
    const void* target = nullptr;
    std::function<void()> onUpdate, onComplete, onKill;

    void SetLink(const Object& owner);
    // False once the linked object (the target of transform tweens) is destroyed.
    bool LinkAlive() const { return !_hasLink || _link.IsAlive(); }

    bool IsActive() const { return _active; }
    bool IsStarted() const { return _started; }
    bool IsInfinite() const;
    double LoopDuration() const;
    // Delay plus every loop; infinity for infinite loops.
    double FullDuration() const;
    double LastTime() const { return _lastTime; }

    // Moves the timeline to `time` (clamped to the full duration): starts the tween when its delay has
    // passed, renders, then calls OnUpdate, and OnComplete when it reaches the end.
    void GoTo(double time);
    // Advances a top-level tween; returns false once it has ended.
    bool Advance(double dt);
    // Ends the tween: with `complete`, a finite tween first goes to its end (OnComplete runs); then OnKill
    // runs and its awaiters resume. Errors of callbacks are logged.
    void Kill(bool complete);
    // For a destroyed target: ends without callbacks; awaiters still resume.
    void KillQuietly();
    // For a manager that shuts down: ends without callbacks, and its awaiters resume cancelled.
    void Abandon();
    bool IsAbandoned() const { return _abandoned; }
    // Kills this tween, or the tweens inside it, whose target is `target`; returns how many.
    virtual int KillTarget(const void* target, bool complete);

    // Awaiting: resumed once the tween has ended (completed or killed).
    void AddWaiter(std::coroutine_handle<> h) { _waiters.push_back(h); }

    // Set by a sequence that takes this tween in.
    TweenCore* parent = nullptr;
    std::uint64_t managerId = 0;

protected:
    // Captures the start values (first time the delay has passed).
    virtual void Startup() = 0;
    // Shows the state at `localTime` (0..LoopDuration) of loop number `loop`.
    virtual void Render(std::int64_t loop, double localTime) = 0;
    // Loop duration once started (speed-based tweens compute it at start-up).
    virtual double StartedDuration() const { return duration; }
    virtual void OnEnded(bool quietly);

    // Eased progress (0..1, beyond for overshooting eases) of `loop` at `localTime`, mirrored on the
    // backward loops of a yoyo; `offset` gets the number of loops already added (incremental loops).
    float Progress(std::int64_t loop, double localTime, float& offset) const;
    void Invoke(const std::function<void()>& callback, const char* what) const;
    // Ends now: OnKill (unless quietly), then the awaiters resume.
    void End(bool quietly);

private:
    bool _active = true;
    bool _started = false;
    bool _completed = false;
    bool _hasLink = false;
    bool _abandoned = false;
    Ref<Object> _link;
    double _elapsed = 0;
    double _lastTime = -1;
    std::vector<std::coroutine_handle<>> _waiters;
};

}  // namespace engine::tween_detail
