#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector3.h"
#include "game/World/Weapons/SlingshotWeapon/ProjectileReload.h"
#include "game/World/Weapons/SlingshotWeapon/SlightTensionType.h"

namespace game::Weapons::SlingshotWeapon {

// The stone loaded in the slingshot's band: it rides with the band's stretch and grows back after a shot.
struct SlingshotProjectileView {
    ENGINE_TYPE_NAME(SlingshotProjectileView)
    engine::Ref<engine::Transform> _projectile;
    ProjectileScaleSettings _settings;
    engine::Vector3 _positionMax;
    engine::Vector3 _positionMin;
    ENGINE_FIELDS(SlingshotProjectileView);

    // Local position between the two ends; percent limited to 0 to 1.
    void SetPosition(float percent);
    void Reload() { _reload.Reload(_projectile, _settings); }
    void Dispose() { _reload.Dispose(); }
    const ProjectileReload& Reloading() const { return _reload; }

private:
    ProjectileReload _reload;
};

}  // namespace game::Weapons::SlingshotWeapon
