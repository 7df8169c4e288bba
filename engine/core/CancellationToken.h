#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
// Shared state of one cancellation source. Main thread only.
struct CancellationState {
    bool cancelled = false;
    std::uint64_t nextId = 1;
    // By registration id, so registration order; erasing one is logarithmic even with many waiters.
    std::map<std::uint64_t, std::function<void()>> callbacks;
    // Undo the registrations a linked source made on its parents, so that they do not pile up there.
    std::vector<std::function<void()>> unlinks;

    void Unlink() {
        auto pending = std::move(unlinks);
        unlinks.clear();
        for (auto& unlink : pending)
            unlink();
    }
    ~CancellationState() { Unlink(); }
};
}  // namespace detail

// A callback registered on a token. Not RAII: call Dispose() when the callback is no longer wanted.
class CancellationRegistration {
public:
    CancellationRegistration() = default;
    // Removes the callback; returns false if it already ran, was removed, or the source is gone.
    bool Dispose();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
        : _state(std::move(state)), _id(id) {}
    std::weak_ptr<detail::CancellationState> _state;
    std::uint64_t _id = 0;
};

// Observes a CancellationTokenSource. Cheap to copy. A default token is never cancelled.
class CancellationToken {
public:
    CancellationToken() = default;
    static CancellationToken None() { return {}; }

    bool IsCancellationRequested() const { return _state && _state->cancelled; }
    // True when a source stands behind the token (it may be cancelled some day).
    bool CanBeCanceled() const { return _state != nullptr; }
    // Runs `callback` inside Cancel() (in registration order), or at once if already cancelled.
    // Exceptions from callbacks are logged. A token that cannot be cancelled ignores the callback.
    CancellationRegistration Register(std::function<void()> callback) const;
    // Throws engine::OperationCanceled when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    friend bool operator==(const CancellationToken& a, const CancellationToken& b) {
        return a._state == b._state;
    }

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : _state(std::move(state)) {}
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine

#include "engine/core/CancellationTokenSource.h"
