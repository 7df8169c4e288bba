#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "game/World/Weapons/SlingshotWeapon/ProjectileReload.h"
#include "game/World/Weapons/SlingshotWeapon/SlightTensionType.h"

namespace game::Weapons::PetardWeapon {

// The launcher's loaded projectile: it only grows back after a shot.
struct SlightshotProjectileView {
    ENGINE_TYPE_NAME(SlightshotProjectileView)
    engine::Ref<engine::Transform> _projectile;
    SlingshotWeapon::ProjectileScaleSettings _settings;
    ENGINE_FIELDS(SlightshotProjectileView);

    void Reload() { _reload.Reload(_projectile, _settings); }
    void Dispose() { _reload.Dispose(); }

private:
    SlingshotWeapon::ProjectileReload _reload;
};

// The launcher's tension: only its loaded projectile.
struct SlightshotTension {
    ENGINE_TYPE_NAME(SlightshotTension)
    SlightshotProjectileView _projectile;
    ENGINE_FIELDS(SlightshotTension);
};

}  // namespace game::Weapons::PetardWeapon
