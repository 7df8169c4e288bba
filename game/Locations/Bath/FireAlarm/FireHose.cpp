/*
 * Plays the fire hose sequence as a chain of tweens driven by the fire alarm state. Start
 * subscribes to that state: SIGNAL leads through OpenDoor, MoveHose and StartShot, each begun when
 * the step before completes, and NOT_WORK leads through FinishShot to CloseDoor. The steps share
 * one tween handle, which holds the latest of them.
 */
#include "game/Locations/Bath/FireAlarm/FireHose.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace game::Locations::Bath::FireAlarm {

using GameLocations::FireAlarmState;

void FireHose::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_door), engine::Required);
    v(ENGINE_FIELD(_openDoorDuration), engine::Range(0, 10));
    v(ENGINE_FIELD(_hose), engine::Required);
    v(ENGINE_FIELD(_finishTransform), engine::Required);
    v(ENGINE_FIELD(_moveHoseDuration), engine::Range(0, 10));
    v(ENGINE_FIELD(_waterFX));
}

void FireHose::Start() {
    // Stored before subscribing, because FinishShot runs from the subscription and slides the hose
    // back to this x.
    _startPositionX = GetTransform().Position().x;
    // The service is optional; without it nothing here starts the sequence.
    if (!Get<GameLocations::IFireAlarmStateService>()) {
        return;
    }
    _disposable = Get<GameLocations::IFireAlarmStateService>()->CurrentFireAlarmState().Subscribe(
        [this](FireAlarmState state) {
            if (state == FireAlarmState::SIGNAL) {
                OpenDoor();
            } else if (state == FireAlarmState::NOT_WORK) {
                FinishShot();
            }
        });
}

// The state handler and the tween callbacks capture a plain this, so both are stopped before the
// component goes.
void FireHose::OnDestroy() {
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
    _tween.Kill();
}

void FireHose::OpenDoor() {
    _tween = engine::Tweens::LocalRotate(*_door, {0, -60, 0}, _openDoorDuration).OnComplete([this] {
        MoveHose();
    });
}

void FireHose::MoveHose() {
    _hose->SetActive(true);
    _tween.Kill();
    _tween = engine::Tweens::MoveX(_hose->GetTransform(), _finishTransform->Position().x, _moveHoseDuration)
                 .OnComplete([this] { StartShot(); });
}

void FireHose::StartShot() {
    engine::Log::Info("FireHose: water shot");
    for (const auto& water : _waterFX) {
        if (water) {
            water->Play();
        }
    }
    // Needs the service: the subscription that leads here exists only if Start found it.
    Get<GameLocations::IFireAlarmStateService>()->InvokeWaterShot();
}

void FireHose::FinishShot() {
    // Stops a slide still under way, so that two tweens do not pull the hose's x in opposite
    // directions.
    _tween.Kill();
    _tween =
        engine::Tweens::MoveX(_hose->GetTransform(), _startPositionX, _moveHoseDuration).OnComplete([this] {
            _hose->SetActive(false);
            CloseDoor();
        });
}

void FireHose::CloseDoor() {
    _tween = engine::Tweens::LocalRotate(*_door, {0, 0, 0}, _openDoorDuration);
}

}  // namespace game::Locations::Bath::FireAlarm

ENGINE_REGISTER_COMPONENT(game::Locations::Bath::FireAlarm::FireHose);
