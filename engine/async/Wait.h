#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "engine/async/TaskScheduler.h"
#include "engine/async/WaitNode.h"
#include "engine/async/WaitStatus.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/OperationCanceled.h"

namespace engine {

template <bool Quiet>
class BasicWait;

// A wait on the frame loop, made by Delay, WaitUntil, NextFrame... (below) and ended by the current
// TaskScheduler (see its timing rules). It starts when awaited. With a token, cancelling it resumes the
// awaiting routine inside Cancel() with engine::OperationCanceled; a token cancelled before the await
// fails it at once. `co_await Delay(1, token).NoThrow()` returns WaitStatus instead of throwing.
using Wait = BasicWait<false>;

template <bool Quiet>
class BasicWait {
public:
    using Kind = async_detail::WaitNode::Kind;

    BasicWait(Kind kind, double amount, CancellationToken token, std::function<bool()> predicate = {})
        : _amount(amount), _token(std::move(token)) {
        _node.kind = kind;
        _node.predicate = std::move(predicate);
    }
    BasicWait(BasicWait&&) noexcept = default;
    BasicWait(const BasicWait&) = delete;
    BasicWait& operator=(const BasicWait&) = delete;

    // The same wait, returning WaitStatus::Canceled on cancellation instead of throwing.
    BasicWait<true> NoThrow() && {
        return BasicWait<true>(_node.kind, _amount, std::move(_token), std::move(_node.predicate));
    }

    bool await_ready() noexcept {
        if (_token.IsCancellationRequested()) {
            _node.canceled = true;
            return true;
        }
        return false;
    }

    // False (resume at once, cancelled) when the scheduler is shutting down.
    bool await_suspend(std::coroutine_handle<> h) {
        TaskScheduler& scheduler = TaskScheduler::Current();
        _node.handle = h;
        switch (_node.kind) {
            case Kind::Scaled:
                _node.target = scheduler.ScaledTime() + _amount;
                break;
            case Kind::Unscaled:
                _node.target = scheduler.UnscaledTime() + _amount;
                break;
            case Kind::Realtime:
                _node.target = scheduler.RealtimeNow() + _amount;
                break;
            case Kind::Frames:
                _node.target = static_cast<double>(scheduler.FrameNumber()) + (_amount < 1 ? 1 : _amount);
                break;
            default:
                break;
        }
        if (!scheduler.Add(_node)) {
            _node.handle = nullptr;
            _node.canceled = true;
            return false;
        }
        if (_token.CanBeCanceled()) {
            _registration = _token.Register([this] { OnCanceled(); });
        }
        return true;
    }

    auto await_resume() {
        _node.handle = nullptr;
        if (!_cancelFired)
            _registration.Dispose();
        if (_node.error)
            std::rethrow_exception(_node.error);
        if constexpr (Quiet) {
            return _node.canceled ? WaitStatus::Canceled : WaitStatus::Completed;
        } else {
            if (_node.canceled)
                throw OperationCanceled();
        }
    }

private:
    void OnCanceled() {
        _cancelFired = true;
        if (!_node.handle)
            return;  // already resumed
        if (_node.scheduler)
            _node.scheduler->Remove(_node);
        _node.canceled = true;
        std::exchange(_node.handle, nullptr).resume();
    }

    double _amount;
    CancellationToken _token;
    async_detail::WaitNode _node;
    CancellationRegistration _registration;
    bool _cancelFired = false;
};

// Ends after `seconds` of scaled game time (Time's DeltaTime), at an Update point; at least one frame.
inline Wait Delay(float seconds, CancellationToken token = {}) {
    return Wait(Wait::Kind::Scaled, seconds, std::move(token));
}
// Same in unscaled time (ignores the time scale).
inline Wait DelayUnscaled(float seconds, CancellationToken token = {}) {
    return Wait(Wait::Kind::Unscaled, seconds, std::move(token));
}
// Same on the monotonic real-time clock (checked at Update points).
inline Wait DelayRealtime(float seconds, CancellationToken token = {}) {
    return Wait(Wait::Kind::Realtime, seconds, std::move(token));
}
// Ends at the Update point `frames` frames later (at least one).
inline Wait DelayFrames(int frames, CancellationToken token = {}) {
    return Wait(Wait::Kind::Frames, frames, std::move(token));
}
// Ends at the first Update point of the next frame.
inline Wait NextFrame(CancellationToken token = {}) {
    return DelayFrames(1, std::move(token));
}
// Ends at the end of the current frame (after rendering).
inline Wait EndOfFrame(CancellationToken token = {}) {
    return Wait(Wait::Kind::EndOfFrame, 0, std::move(token));
}
// Ends after the next physics step.
inline Wait NextFixedUpdate(CancellationToken token = {}) {
    return Wait(Wait::Kind::FixedStep, 0, std::move(token));
}
// Ends at the first Update point, from the next frame on, where `predicate` holds; it is not called
// before that. An exception from the predicate ends the wait with that exception.
inline Wait WaitUntil(std::function<bool()> predicate, CancellationToken token = {}) {
    return Wait(Wait::Kind::Until, 0, std::move(token), std::move(predicate));
}

}  // namespace engine
