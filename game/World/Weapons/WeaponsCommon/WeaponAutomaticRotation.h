#pragma once

#include "engine/async/Task.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"
#include "engine/json/Fields.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "game/World/Weapons/WeaponsCommon/Joystick.h"

namespace game::Weapons {

// Turns the weapon with the pointer's movement, one step per frame, within its angle limits (degrees;
// x: about the x axis, y: about the y axis).
struct WeaponAutomaticRotation {
    ENGINE_TYPE_NAME(WeaponAutomaticRotation)
    engine::Ref<engine::Transform> _transform;
    float _rotateSpeed = 10.0f;
    bool _isInversedVertical = false;
    bool _isInversedHorizontal = false;
    Joystick _joystick;
    engine::Vector2 _min = engine::Vector2::zero;
    engine::Vector2 _max = engine::Vector2::zero;
    engine::Vector3 _currentPosition = engine::Vector3::zero;
    engine::Vector3 _addedPosition = engine::Vector3::zero;
    ENGINE_FIELDS(WeaponAutomaticRotation);

    // Steps every frame from `startPosition` until the token is cancelled; the first step runs at once.
    engine::Task<> Move(engine::Vector3 startPosition, engine::CancellationToken token);
    void SetCurrentPosition(const engine::Vector3& position) { _currentPosition = position; }
    // One step for a frame of `deltaTime` seconds.
    void UpdateTransformSettings(float deltaTime);
};

}  // namespace game::Weapons
