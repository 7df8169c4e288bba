/*
 * Implements cancellation around one shared state that sources and tokens own jointly and
 * registrations watch weakly. Register stores a callback under a rising id, and Cancel sets the
 * flag, detaches the source from its parents and then drains the callbacks in id order. A linked
 * source is an ordinary source whose parents hold a callback that cancels it.
 */
#include "engine/core/CancellationToken.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/OperationCanceled.h"

namespace engine {

namespace {
void RunGuarded(const std::function<void()>& callback) {
    try {
        callback();
    } catch (...) {
        // Swallowing the exception after logging lets Cancel() go on to the remaining callbacks.
        Log::Exception(std::current_exception(), "Cancellation callback");
    }
}
}  // namespace

bool CancellationRegistration::Dispose() {
    auto state = _state.lock();
    // Cleared even on success, so a second Dispose() finds no state and returns false.
    _state.reset();
    if (!state)
        return false;
    return state->callbacks.erase(_id) != 0;
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state || !callback)
        return {};
    if (_state->cancelled) {
        RunGuarded(callback);
        return {};
    }
    const std::uint64_t id = _state->nextId++;
    _state->callbacks.emplace(id, std::move(callback));
    return CancellationRegistration(_state, id);
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested())
        throw OperationCanceled();
}

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource CancellationTokenSource::CreateLinked(
    std::initializer_list<CancellationToken> tokens) {
    CancellationTokenSource linked;
    // Held weakly so that a callback stored in a parent does not keep the linked state alive; its
    // destructor could otherwise not unlink it.
    std::weak_ptr<detail::CancellationState> weak = linked._state;
    for (const CancellationToken& token : tokens) {
        if (token.IsCancellationRequested()) {
            // Cancel() also removes the registrations already made on earlier tokens, so the rest
            // can be skipped.
            linked.Cancel();
            break;
        }
        CancellationRegistration registration = token.Register([weak] {
            if (auto state = weak.lock()) {
                // A temporary source takes over the linked state just to reuse Cancel().
                CancellationTokenSource source;
                source._state = state;
                source.Cancel();
            }
        });
        linked._state->unlinks.push_back([registration]() mutable { registration.Dispose(); });
    }
    return linked;
}

void CancellationTokenSource::Cancel() {
    if (_state->cancelled)
        return;
    // Set before any callback runs: a nested Cancel() returns at once, and a callback registered
    // meanwhile runs immediately instead of joining the map.
    _state->cancelled = true;
    _state->Unlink();
    // Callbacks may register or dispose meanwhile: take them one at a time from the front.
    auto keepAlive = _state;
    while (!keepAlive->callbacks.empty()) {
        auto first = keepAlive->callbacks.begin();
        // Moved out and erased before it runs, so a callback that disposes its own registration
        // gets false and does not destroy itself while running.
        auto callback = std::move(first->second);
        keepAlive->callbacks.erase(first);
        RunGuarded(callback);
    }
}

void CancellationTokenSource::Dispose() {
    _state->Unlink();
    _state->callbacks.clear();
}

}  // namespace engine
