#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game::Locations::Bath::FireAlarm {

// The hose cabinet beside the fire alarm: on SIGNAL its door opens, the hose slides out, sprays and raises
// the water shot; on NOT_WORK the hose slides back from where it is and the door closes.
class FireHose final : public engine::Component,
                       public engine::Uses<engine::Optional<GameLocations::IFireAlarmStateService>> {
public:
    ENGINE_COMPONENT(FireHose)
    ENGINE_FIELDS(FireHose);

    void Start() override;
    void OnDestroy() override;

    void OpenDoor();
    void MoveHose();
    void StartShot();
    void FinishShot();
    void CloseDoor();

private:
    engine::Ref<engine::Transform> _door;
    float _openDoorDuration = 0.6f;
    engine::Ref<engine::GameObject> _hose;
    engine::Ref<engine::Transform> _finishTransform;
    float _moveHoseDuration = 1.5f;
    std::vector<engine::Ref<engine::ParticleSystem>> _waterFX;
    float _startPositionX = 0;
    std::shared_ptr<engine::IDisposable> _disposable;
    engine::Tween _tween;
};

}  // namespace game::Locations::Bath::FireAlarm
