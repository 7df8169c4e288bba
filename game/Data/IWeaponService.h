#pragma once

#include <typeindex>

#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/rx/IReadOnlyReactiveProperty.h"

namespace game::Weapons {

// Weapon mode: whether a weapon is out, its shot, the projectiles' effects on the cat and the
// firecracker's explosions.
class IWeaponService {
public:
    virtual ~IWeaponService() = default;
    // True while weapon mode is on; a subscriber gets the current value at once, then every change.
    virtual const engine::IReadOnlyReactiveProperty<bool>& IsWeaponActive() const = 0;
    // Fires the weapon that is out once; nothing without one.
    virtual void Shoot() {}
    // Adds the need changes of a projectile class (its typeid) to the cat's needs.
    virtual void ApplyWeaponPropertiesImpact(std::type_index /*projectileClass*/) {}
    // Raised by each firecracker explosion with its world position; listeners test the distance.
    virtual engine::Event<engine::Vector3>& WeaponBlastAction() {
        static engine::Event<engine::Vector3> none;
        return none;
    }
};

}  // namespace game::Weapons
