#pragma once

namespace engine {

// Releases what an object holds. A container calls Dispose() of its objects when it is disposed, in
// reverse binding order; subscriptions and other handles implement it too.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace engine
