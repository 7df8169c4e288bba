#pragma once

namespace engine {

// Container hook: LateTick() runs every frame after the components' LateUpdate, in binding order.
class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

}  // namespace engine
