#pragma once

namespace engine {

// Container hook: Initialize() runs once, in binding order, when its container starts.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

}  // namespace engine
