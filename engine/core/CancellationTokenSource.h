#pragma once

#include <initializer_list>
#include <memory>

#include "engine/core/CancellationToken.h"

namespace engine {

// Signals cancellation to its tokens. Copies share one state. Destroying a source does not cancel it.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    // A source that is cancelled when any of `tokens` is (or at once if one already is).
    static CancellationTokenSource CreateLinked(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const { return _state->cancelled; }
    // Marks the source cancelled and runs the registered callbacks inside this call. Idempotent.
    void Cancel();
    // Releases the source without cancelling it: its callbacks are dropped and a linked source
    // leaves its parents. Its tokens then never report cancellation beyond what they already did.
    void Dispose();

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine
