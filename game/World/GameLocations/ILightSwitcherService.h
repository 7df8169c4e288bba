#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace game::GameLocations {

// Whether the light is on (the mattress puts it out while the cat sleeps); it survives location switches.
class ILightSwitcherService {
public:
    virtual ~ILightSwitcherService() = default;
    // True when made; a new observer is told the current value at once.
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsLight() const = 0;
    virtual void Switch(bool value) = 0;
};

}  // namespace game::GameLocations
