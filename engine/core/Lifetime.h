#pragma once

#include "engine/core/CancellationToken.h"
#include "engine/core/CancellationTokenSource.h"

namespace engine {

// The lifetime of an object that is not a scene object, for its asynchronous work: every wait of the
// object takes Token(), which is cancelled by End() or at the latest when the Lifetime is destroyed.
//
// A service gets the lifetime of its container (`engine::Uses<..., engine::Lifetime>`), which ends when
// the container is disposed, before the Dispose hooks run. An object that no container owns keeps its
// own Lifetime member and ends it first thing in its destructor. Components use their DestroyToken().
class Lifetime {
public:
    Lifetime() = default;
    ~Lifetime() { End(); }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    CancellationToken Token() const { return _source.Token(); }
    bool Ended() const { return _source.IsCancellationRequested(); }
    // Cancels the token; waits on it resume inside this call. Idempotent.
    void End() { _source.Cancel(); }

private:
    CancellationTokenSource _source;
};

}  // namespace engine
