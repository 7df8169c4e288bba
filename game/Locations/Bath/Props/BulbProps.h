#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Plane.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Sequence.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"

namespace engine {
class Camera;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game::Locations::Bath::Props {

// A hanging light bulb: its glow goes out for 0.05 s after every 4 s; while held it turns its downward
// axis toward the finger every physics step (its Z angle kept within +-80 degrees); a short tap switches
// its light.
class BulbProps final
    : public engine::Component,
      public engine::Uses<Cat::PropsInteraction::IRigidbodyConnectorService,
                          engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>> {
public:
    ENGINE_COMPONENT(BulbProps)
    ENGINE_FIELDS(BulbProps);

    static constexpr float BLINK_DELAY = 4.0f;
    static constexpr float BLINK_OFF = 0.05f;
    static constexpr float MAX_Z_ANGLE = 80.0f;

    bool IsLight() const noexcept { return _isLight; }
    bool IsAiming() const noexcept { return static_cast<bool>(_disposable); }
    // Turns the bulb toward the world point under the screen position; nothing when the ray misses the
    // aiming plane.
    void AimAt(const engine::Vector2& screenPosition);

    void Start() override;
    void OnDestroy() override;

private:
    void Blink();
    void BulbConnect(engine::Rigidbody* body);
    void BulbRelease(engine::Rigidbody* body, bool isClick);
    void ChangeLight();
    void StopAiming();

    engine::Ref<engine::Rigidbody> _rigidbody;
    engine::Ref<engine::GameObject> _bulbLight;
    engine::Ref<engine::GameObject> _bulbLightFX;
    engine::Sequence _sequence;
    std::shared_ptr<engine::IDisposable> _disposable;
    engine::Plane _plane;
    engine::Ref<engine::Camera> _camera;
    bool _isLight = true;
    engine::EventHandle _connected;
    engine::EventHandle _released;
};

}  // namespace game::Locations::Bath::Props
