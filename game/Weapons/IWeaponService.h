#pragma once

#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace game::Weapons {

// Weapon mode.
class IWeaponService {
public:
    virtual ~IWeaponService() = default;
    // True while weapon mode is on; a subscriber gets the current value at once, then every change.
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsWeaponActive() const = 0;
};

}  // namespace game::Weapons
