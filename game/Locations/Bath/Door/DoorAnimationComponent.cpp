/*
 * Swings a pair of door leaves between their closed yaw and an opened one. Start records the
 * closed yaws, and OpenDoor and CloseDoor turn them into absolute targets that Rotate tweens. The
 * opened flag, the running sequence and the cancellation source sit in the base class, whose
 * OnDestroy ends a swing in progress.
 */
#include "game/Locations/Bath/Door/DoorAnimationComponent.h"

#include "engine/async/Wait.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/json/FieldVisitor.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game::Locations::Bath::Door {

void DoorAnimationComponent::OnDestroy() {
    _sequence.Kill(false);
    if (_cts) {
        _cts->Cancel();
        _cts.reset();
    }
}

void DoorRotationComponent::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_doorFirst));
    v(ENGINE_FIELD(_doorSecond));
    v(ENGINE_FIELD(_rotationAngle));
    v(ENGINE_FIELD(_rotationSpeed));
}

void DoorRotationComponent::Start() {
    if (_doorFirst) {
        _defaultAngles.first = _doorFirst->EulerAngles().y;
    }
    if (_doorSecond) {
        _defaultAngles.second = _doorSecond->EulerAngles().y;
    }
}

engine::Task<> DoorRotationComponent::OpenDoor() {
    if (_isOpened || !_doorFirst || !_doorSecond) {
        co_return;
    }
    // Set before the swing runs, so the flag tells the direction last asked for: a CloseDoor in
    // mid-swing is accepted, a second OpenDoor is not.
    _isOpened = true;
    const engine::Vector3 first = _doorFirst->EulerAngles();
    const engine::Vector3 second = _doorSecond->EulerAngles();
    // With an angle of 80 and closed yaws of 0, the leaves go to 80 and -80. Targets start from
    // the recorded yaws, so interrupted swings add no drift.
    co_await Rotate({first.x, _defaultAngles.first + _rotationAngle, first.z},
                    {second.x, _defaultAngles.second - _rotationAngle, second.z});
}

engine::Task<> DoorRotationComponent::CloseDoor() {
    if (!_isOpened || !_doorFirst || !_doorSecond) {
        co_return;
    }
    _isOpened = false;
    const engine::Vector3 first = _doorFirst->EulerAngles();
    const engine::Vector3 second = _doorSecond->EulerAngles();
    co_await Rotate({first.x, _defaultAngles.first, first.z}, {second.x, _defaultAngles.second, second.z});
}

engine::Task<> DoorRotationComponent::Rotate(engine::Vector3 first, engine::Vector3 second) {
    // Ends the earlier call's wait before _sequence is replaced; otherwise that call would reach
    // its Kill and stop the new swing.
    if (_cts) {
        _cts->Cancel();
    }
    _cts = std::make_unique<engine::CancellationTokenSource>();
    const engine::CancellationToken token = _cts->Token();
    _sequence = engine::Tweens::Sequence();
    _sequence
        .Append(engine::Tweens::Rotate(*_doorFirst, first, _rotationSpeed).SetEase(engine::Ease::OutBack))
        .Join(engine::Tweens::Rotate(*_doorSecond, second, _rotationSpeed).SetEase(engine::Ease::OutBack));
    // A newer swing ends this wait; its own sequence then runs beside this one.
    const engine::WaitStatus status = co_await engine::Delay(_rotationSpeed, token).NoThrow();
    if (status == engine::WaitStatus::Canceled) {
        engine::Log::Info("DoorRotationComponent {0}: a newer swing took over", Name());
        co_return;
    }
    _sequence.Kill(false);
}

}  // namespace game::Locations::Bath::Door

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Door::DoorAnimationComponent);
ENGINE_REGISTER_COMPONENT(game::Locations::Bath::Door::DoorRotationComponent);
