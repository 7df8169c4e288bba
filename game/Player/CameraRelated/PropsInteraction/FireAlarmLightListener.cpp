/*
 * Drives a light from the fire alarm's state with two endless tweens, one for intensity and one
 * for rotation. Awake finds the light, Start saves its rotation and subscribes, and each state
 * change then starts or stops both tweens. The tween methods dereference what Awake and Start set,
 * so they must not be called before these have succeeded.
 */
#include "game/Player/CameraRelated/PropsInteraction/FireAlarmLightListener.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/di/ComponentInjector.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/Light.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace game::CameraRelated::PropsInteraction {

using GameLocations::FireAlarmState;

void FireAlarmLightListener::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_color));
}

void FireAlarmLightListener::Awake() {
    _directionalLight.Reset(GetGameObject().GetComponent<engine::Light>());
    if (!_directionalLight) {
        engine::Log::Error("FireAlarmLightListener: no light on " + GetGameObject().Name());
    }
}

void FireAlarmLightListener::Start() {
    // The alarm service is optional, so its absence is not logged.
    if (!_directionalLight || !Get<GameLocations::IFireAlarmStateService>()) {
        return;
    }
    _lightTransform.Reset(&_directionalLight->GetTransform());
    // Saved before subscribing, because the handler may call StopAll, which restores it.
    _startRotation = _lightTransform->Rotation();
    _disposable = Get<GameLocations::IFireAlarmStateService>()->CurrentFireAlarmState().Subscribe(
        [this](FireAlarmState state) {
            if (state == FireAlarmState::NOT_WORK) {
                StopAll();
            } else if (state == FireAlarmState::SIGNAL) {
                ChangeIntensity();
                RotateLight();
            }
        });
}

void FireAlarmLightListener::OnDestroy() {
    KillAll();
    if (_disposable) {
        _disposable->Dispose();
        _disposable.reset();
    }
}

float FireAlarmLightListener::LocationIntensity() const {
    // Without a location service the light's present intensity stands in.
    const auto& lights = Get<GameLocations::IDirectionLightService>();
    return lights ? lights->GetCurrentLocationIntensity() : _directionalLight->Intensity();
}

void FireAlarmLightListener::ChangeIntensity() {
    // A repeated signal would otherwise leave two tweens writing the same intensity.
    _intensityTween.Kill();
    const float from = LocationIntensity();
    engine::Light* light = _directionalLight.Get();
    // Set before the tween is made, so that each pulse starts from the location's level. With a
    // level of 1, the light goes from 1 to 0.25 in 1.2 seconds, jumps back to 1 and repeats.
    light->SetIntensity(from);
    _intensityTween = engine::Tweens::To([light] { return light->Intensity(); },
                                         [light](const float& value) { light->SetIntensity(value); },
                                         LOW_INTENSITY, PULSE_DURATION)
                          .SetLink(*light)
                          .SetLoops(-1, engine::LoopType::Restart);
}

void FireAlarmLightListener::RotateLight() {
    _directionalLight->SetColor(_color);
    _rotationTween.Kill();
    _rotationTween =
        engine::Tweens::Rotate(*_lightTransform, {360, 0, 0}, TURN_DURATION, engine::RotateMode::LocalAxisAdd)
            .SetEase(engine::Ease::InOutQuart)
            .SetLoops(-1, engine::LoopType::Incremental);
}

void FireAlarmLightListener::StopAll() {
    // The tweens go first, or they would overwrite the values restored below.
    KillAll();
    _directionalLight->SetIntensity(LocationIntensity());
    _directionalLight->SetColor(engine::Color(1, 1, 1, 1));
    _lightTransform->SetRotation(_startRotation);
}

// Also runs when no alarm ever sounded, in which case both tweens are still empty.
void FireAlarmLightListener::KillAll() {
    _intensityTween.Kill();
    _rotationTween.Kill();
}

}  // namespace game::CameraRelated::PropsInteraction

ENGINE_REGISTER_COMPONENT(game::CameraRelated::PropsInteraction::FireAlarmLightListener);
