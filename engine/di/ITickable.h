#pragma once

namespace engine {

// Container hook: Tick() runs every frame after the components' Update, in binding order.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

}  // namespace engine
