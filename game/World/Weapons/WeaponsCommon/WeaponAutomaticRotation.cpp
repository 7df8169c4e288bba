/*
 * Rotates a transform by how far the pointer moved since the last step. `Move` runs one step per
 * frame, `SetCurrentPosition` changes the target between steps, and the difference from
 * `_joystick._lastPosition` becomes the turn, so a resting pointer adds none.
 */
#include "game/World/Weapons/WeaponsCommon/WeaponAutomaticRotation.h"

#include "engine/async/Wait.h"
#include "engine/core/Time.h"
#include "engine/json/FieldVisitor.h"
#include "game/World/Weapons/WeaponsCommon/WeaponTools.h"

namespace game::Weapons {

void WeaponAutomaticRotation::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_transform), engine::Required);
    v(ENGINE_FIELD(_rotateSpeed), engine::Range(0, 1000));
    v(ENGINE_FIELD(_isInversedVertical));
    v(ENGINE_FIELD(_isInversedHorizontal));
    v(ENGINE_FIELD(_min));
    v(ENGINE_FIELD(_max));
}

engine::Task<> WeaponAutomaticRotation::Move(engine::Vector3 startPosition, engine::CancellationToken token) {
    // Both positions start at the press point, so the first step has no movement and the weapon
    // does not jump to the finger.
    _joystick._lastPosition = engine::Vector2(startPosition.x, startPosition.y);
    _currentPosition = startPosition;
    while (!token.IsCancellationRequested()) {
        UpdateTransformSettings(engine::Time::DeltaTime());
        const engine::WaitStatus status = co_await engine::NextFrame(token).NoThrow();
        if (status == engine::WaitStatus::Canceled) {
            co_return;
        }
    }
}

void WeaponAutomaticRotation::UpdateTransformSettings(float deltaTime) {
    const float k = _rotateSpeed * deltaTime;
    const float dx = _currentPosition.x - _joystick._lastPosition.x;
    const float dy = _currentPosition.y - _joystick._lastPosition.y;
    _joystick._lastPosition = engine::Vector2(_currentPosition.x, _currentPosition.y);
    _joystick._direction = engine::Vector2(dx, dy);
    // Vertical movement turns about x, horizontal about y. At speed 10 and 0.02 s, k = 0.2, so a
    // move of (5, 3) adds (-0.6, 1, 0) degrees.
    _addedPosition =
        engine::Vector3(_isInversedHorizontal ? k * dy : -k * dy, _isInversedVertical ? -k * dx : k * dx, 0);
    engine::Transform* transform = _transform.Get();
    if (!transform) {
        return;
    }
    const engine::Vector3 turned = transform->EulerAngles() + _addedPosition;
    transform->SetEulerAngles(turned);
    // The limits apply to the angles as the transform reports them after the turn; z is set to 0,
    // so no roll builds up.
    const engine::Vector3 euler = transform->EulerAngles();
    transform->SetEulerAngles(engine::Vector3(WeaponTools::ClampAngle(euler.x, _min.x, _max.x),
                                              WeaponTools::ClampAngle(euler.y, _min.y, _max.y), 0));
}

}  // namespace game::Weapons
