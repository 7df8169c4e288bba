#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/CancellationTokenSource.h"

namespace game::Weapons {

// One replaceable cancellation source for a weapon part's cancellable loops.
class CustomCancellationToken {
public:
    engine::CancellationToken Token() const { return _tokenSource.Token(); }
    // A new source; the old one is dropped without being cancelled.
    void Initialize() { _tokenSource = engine::CancellationTokenSource(); }
    void Cancel() { _tokenSource.Cancel(); }
    // Cancels the current source, then makes a new one.
    void Reload() {
        Cancel();
        Initialize();
    }

private:
    engine::CancellationTokenSource _tokenSource;
};

}  // namespace game::Weapons
