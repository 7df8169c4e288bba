#pragma once

#include "engine/core/TypeName.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Weapons/IWeaponService.h"

namespace game::Weapons {

// Stand-in until the weapons exist: weapon mode is never on.
class WeaponService final : public IWeaponService {
    ENGINE_TYPE_NAME(WeaponService)

public:
    const engine::IReadOnlyReactiveProperty<bool>& IsWeaponActive() const override {
        return _isWeaponActive.AsReadOnly();
    }

private:
    engine::ReactiveProperty<bool> _isWeaponActive{false};
};

}  // namespace game::Weapons
