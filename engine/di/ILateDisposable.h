#pragma once

namespace engine {

// Container hook: LateDispose() runs after every Dispose of its container, in reverse binding order.
class ILateDisposable {
public:
    virtual ~ILateDisposable() = default;
    virtual void LateDispose() = 0;
};

}  // namespace engine
