#pragma once

#include <optional>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "game/World/Weapons/SlingshotWeapon/SlightTensionType.h"
#include "game/World/Weapons/WeaponsCommon/CustomCancellationToken.h"

namespace game::Weapons::SlingshotWeapon {

// The reload of a loaded-projectile visual, shared by both launchers' views: it drops to scale 0, waits
// the delay and grows back; a new reload or the release cuts the running one off.
class ProjectileReload {
public:
    void Reload(const engine::Ref<engine::Transform>& visual, const ProjectileScaleSettings& settings);
    void Dispose();
    const engine::Tween& RunningTween() const { return _tween; }

private:
    static engine::Task<> Run(engine::Ref<engine::Transform> visual, ProjectileScaleSettings settings,
                              engine::CancellationToken token, engine::Tween* tween);

    std::optional<CustomCancellationToken> _token;
    engine::Tween _tween;
};

}  // namespace game::Weapons::SlingshotWeapon
