#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"
#include "game/World/GameLocations/IDirectionLightService.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"

namespace engine {
class Light;
class Transform;
}  // namespace engine

namespace game::CameraRelated::PropsInteraction {

// On the scene's directional light: while the fire alarm signals the light pulses from the location's
// intensity down to 0.25 and turns about its own x axis in the alarm colour; on NOT_WORK it is back to the
// location's intensity, white and the rotation it started with. A scene without a fire alarm leaves it idle.
class FireAlarmLightListener final
    : public engine::Component,
      public engine::Uses<engine::Optional<GameLocations::IFireAlarmStateService>,
                          engine::Optional<GameLocations::IDirectionLightService>> {
public:
    ENGINE_COMPONENT(FireAlarmLightListener)
    ENGINE_FIELDS(FireAlarmLightListener);

    static constexpr float LOW_INTENSITY = 0.25f;
    static constexpr float PULSE_DURATION = 1.2f;
    // 360 degrees at 50 degrees per second.
    static constexpr float TURN_DURATION = 7.2f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ChangeIntensity();
    void RotateLight();
    void StopAll();
    void KillAll();

private:
    float LocationIntensity() const;

    engine::Color _color{1, 0, 0, 1};
    std::shared_ptr<engine::IDisposable> _disposable;
    engine::Tween _intensityTween;
    engine::Tween _rotationTween;
    engine::Ref<engine::Light> _directionalLight;
    engine::Ref<engine::Transform> _lightTransform;
    engine::Quaternion _startRotation;
};

}  // namespace game::CameraRelated::PropsInteraction
