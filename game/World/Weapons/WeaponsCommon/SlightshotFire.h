#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "game/World/Weapons/WeaponsCommon/SlightshotTrajectory.h"

namespace game::Weapons {

// The shoot point, its predicted flight and the launch speed that prediction uses (the projectile's speed,
// so that the prediction matches the flight).
struct SlightshotFire {
    ENGINE_TYPE_NAME(SlightshotFire)
    engine::Ref<engine::Transform> _shootPoint;
    SlightshotTrajectory _trajectory;
    float _power = 10;
    ENGINE_FIELDS(SlightshotFire);

    void ShowTrajectory();
    void HideTrajectory() { _trajectory.HideTrajectory(); }
    SlightshotTrajectory& Trajectory() { return _trajectory; }
};

}  // namespace game::Weapons
