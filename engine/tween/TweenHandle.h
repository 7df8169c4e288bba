#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/CancellationToken.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenAwaiter.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// What tweens and sequences share: settings (chained: `.SetEase(Ease::OutBack).SetDelay(0.2f)`),
// callbacks, control and awaiting. Settings are read when the tween starts, so set them right after
// creating it. A handle stays valid after the tween ended: IsActive() turns false and further calls do
// nothing. Setting up an empty handle throws std::logic_error.
template <class Self>
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<tween_detail::TweenCore> core) : _core(std::move(core)) {}

    // `overshoot`: how far Back eases overshoot, or the number of flashes of Flash.
    Self& SetEase(Ease ease, float overshoot = BACK_OVERSHOOT) {
        Core().ease = ease;
        Core().overshoot = overshoot;
        return Me();
    }
    // Seconds (of the tween's own time) before it starts; the start values are taken after the delay.
    Self& SetDelay(float seconds) {
        Core().delay = seconds;
        return Me();
    }
    // `loops` plays (-1: forever) of the given kind.
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Core().loops = loops == 0 ? 1 : loops;
        Core().loopType = type;
        return Me();
    }
    // Runs in unscaled time when true.
    Self& SetUpdate(bool ignoreTimeScale) {
        Core().ignoreTimeScale = ignoreTimeScale;
        return Me();
    }
    // The duration given at creation is then a speed (units, or degrees, per second); the duration
    // follows from the distance at the start.
    Self& SetSpeedBased(bool speedBased = true) {
        Core().speedBased = speedBased;
        return Me();
    }
    // The end value given at creation is then added to the start value.
    Self& SetRelative(bool relative = true) {
        Core().relative = relative;
        return Me();
    }
    // What Tweens::Kill(target) finds this tween by.
    Self& SetTarget(const void* target) {
        Core().target = target;
        return Me();
    }
    // The tween dies quietly (no callbacks) once `owner` is destroyed.
    Self& SetLink(const Object& owner) {
        Core().SetLink(owner);
        return Me();
    }
    // After each update that moved the tween.
    Self& OnUpdate(std::function<void()> callback) {
        Core().onUpdate = std::move(callback);
        return Me();
    }
    // When the tween reaches its end (also when killed with completion).
    Self& OnComplete(std::function<void()> callback) {
        Core().onComplete = std::move(callback);
        return Me();
    }
    // When the tween ends for any reason but its target's destruction, after OnComplete.
    Self& OnKill(std::function<void()> callback) {
        Core().onKill = std::move(callback);
        return Me();
    }

    // Ends the tween. With `complete`, a finite tween first jumps to its end value (a sequence runs the
    // rest of its timeline at once, callbacks included) and fires OnComplete; an infinitely looping
    // tween stays where it is. OnKill follows, then its awaiters resume, inside this call.
    void Kill(bool complete = false) const {
        if (auto core = _core)
            core->Kill(complete);
    }
    void Complete() const { Kill(true); }

    // Not yet ended (completed or killed).
    bool IsActive() const { return _core && _core->IsActive(); }
    // Running (tweens cannot be paused, so the same as IsActive).
    bool IsPlaying() const { return IsActive(); }

    // `co_await tween;` ends when the tween completes or is killed, normally.
    tween_detail::TweenAwaiter<false> operator co_await() const { return {_core, {}}; }
    // Cancelling `token` kills the tween and ends the await with OperationCanceled
    // (`.NoThrow()`: with WaitStatus::Canceled).
    tween_detail::TweenAwaiter<false> WithCancellation(CancellationToken token) const {
        return {_core, std::move(token)};
    }

    const std::shared_ptr<tween_detail::TweenCore>& GetCore() const { return _core; }
    explicit operator bool() const { return static_cast<bool>(_core); }

protected:
    tween_detail::TweenCore& Core() const {
        if (!_core)
            throw std::logic_error("this tween handle is empty");
        return *_core;
    }
    Self& Me() { return static_cast<Self&>(*this); }

    std::shared_ptr<tween_detail::TweenCore> _core;
};

}  // namespace engine
