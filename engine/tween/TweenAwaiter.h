#pragma once

#include <coroutine>
#include <memory>
#include <utility>

#include "engine/async/WaitStatus.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/OperationCanceled.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween_detail {

// Awaits the end of a tween: its completion or its kill both end the await normally. With a token,
// cancelling it kills the tween (without completing) and ends the await inside Cancel() with
// OperationCanceled, or WaitStatus::Canceled in the quiet form. A tween abandoned by its shutting manager
// ends the await the same way, token or not.
template <bool Quiet>
class TweenAwaiter {
public:
    TweenAwaiter(std::shared_ptr<TweenCore> core, CancellationToken token)
        : _core(std::move(core)), _token(std::move(token)) {}
    TweenAwaiter(TweenAwaiter&&) noexcept = default;
    TweenAwaiter(const TweenAwaiter&) = delete;
    TweenAwaiter& operator=(const TweenAwaiter&) = delete;

    // The same await, returning WaitStatus instead of throwing on cancellation.
    TweenAwaiter<true> NoThrow() && { return TweenAwaiter<true>(std::move(_core), std::move(_token)); }

    bool await_ready() {
        if (!_core || !_core->IsActive())
            return true;
        if (_token.IsCancellationRequested()) {
            _canceled = true;
            _core->Kill(false);
            return true;
        }
        return false;
    }
    void await_suspend(std::coroutine_handle<> h) {
        _core->AddWaiter(h);
        if (_token.CanBeCanceled()) {
            _registration = _token.Register([this] {
                _fired = true;
                _canceled = true;
                auto core = _core;
                core->Kill(false);  // resumes the awaiter: `this` is gone afterwards
            });
        }
    }
    auto await_resume() {
        if (!_fired)
            _registration.Dispose();
        if (_core && _core->IsAbandoned())
            _canceled = true;
        if constexpr (Quiet) {
            return _canceled ? WaitStatus::Canceled : WaitStatus::Completed;
        } else {
            if (_canceled)
                throw OperationCanceled();
        }
    }

private:
    std::shared_ptr<TweenCore> _core;
    CancellationToken _token;
    CancellationRegistration _registration;
    bool _canceled = false;
    bool _fired = false;
};

}  // namespace engine::tween_detail
