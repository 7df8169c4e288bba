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

private:
    std::shared_ptr<detail::CancellationState> _state;
};

}  // namespace engine
