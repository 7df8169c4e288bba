#pragma once

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/World/GameLocations/ILocationService.h"

namespace engine {
class Animator;
class Collider;
class Rigidbody;
class Transform;
}  // namespace engine
namespace game::Cat {
class Cat;
}

namespace game::Locations::Bath::Props {

// Wind-up teeth: a second after the player lets them go they stand up on the floor and run in circles,
// chattering, until grabbed, until they bump into anything but the cat or the floor, or until a location
// starts loading. Running into the idle cat makes it flinch, at most once in 3 s.
class TeethProps final
    : public engine::Component,
      public engine::Uses<Cat::PropsInteraction::IRigidbodyConnectorService, Cat::ICatAnimationService,
                          Cat::ISpawnCatService, GameLocations::ILocationService> {
public:
    ENGINE_COMPONENT(TeethProps)
    ENGINE_FIELDS(TeethProps);

    static constexpr const char* FLOOR_LAYER = "EnvironmentCollider";
    static constexpr const char* CAT_BODY_LAYER = "TransparentFX";
    static constexpr const char* MOVE_PARAMETER = "Move";
    static constexpr float COOLDOWN_TIME = 3.0f;

    bool IsMoving() const noexcept { return _isMooving; }
    bool OnCoolDown() const noexcept { return _onCoolDown; }

    engine::Task<> Move();
    void StopMove();
    // The teeth's trigger touched `other` while they run.
    void HandleTouch(engine::Collider& other);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Task<> Begin();
    void BodyConnected(engine::Rigidbody* body);
    void BodyReleased(engine::Rigidbody* body, bool isClick);
    void StartStep(float sign);
    void SetCoolDown();

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Transform> _teethRotationTransform;
    float _radiusRotation = 0.75f;
    float _speedRotation = 360;
    float _delayToMove = 1;
    float _durationToSelectStartPosition = 0.4f;

    engine::Ref<Cat::Cat> _cat;
    engine::Vector3 _startRotation;
    engine::EventHandle _disposable;
    engine::EventHandle _connected;
    engine::EventHandle _released;
    engine::EventHandle _loading;
    engine::Sequence _sequence;
    engine::Tween _tween;
    bool _onCoolDown = false;
    bool _isMooving = false;
    bool _onPivot = false;
};

}  // namespace game::Locations::Bath::Props
