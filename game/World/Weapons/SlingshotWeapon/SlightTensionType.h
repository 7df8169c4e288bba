#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "engine/tween/Ease.h"

namespace game::Weapons::SlingshotWeapon {

// A band weight (blend shape 0) and how it is reached.
struct SlightTensionType {
    ENGINE_TYPE_NAME(SlightTensionType)
    float _value = 0;
    float _time = 0.2f;
    engine::Ease _ease = engine::Ease::OutQuad;
    ENGINE_FIELDS(SlightTensionType);

    float Value() const { return _value; }
    float Time() const { return _time; }
    engine::Ease Ease() const { return _ease; }
};

// How a reloaded projectile visual grows back.
struct ProjectileScaleSettings {
    ENGINE_TYPE_NAME(ProjectileScaleSettings)
    float _scale = 1;
    float _time = 0.2f;
    float _delayTime = 0.3f;
    engine::Ease _ease = engine::Ease::OutBack;
    ENGINE_FIELDS(ProjectileScaleSettings);

    float Scale() const { return _scale; }
    float Time() const { return _time; }
    float DelayTime() const { return _delayTime; }
    engine::Ease Ease() const { return _ease; }
};

}  // namespace game::Weapons::SlingshotWeapon
