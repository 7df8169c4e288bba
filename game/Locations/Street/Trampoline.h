#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/math/Plane.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"

namespace engine {
class Animator;
class Camera;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street {

// The trampoline's body: the player drags it sideways under the bouncing cat (a press on its clickable
// that does not start over the UI), within its travel range. Shows its intact or broken view.
class Trampoline final
    : public engine::Uses<engine::Optional<Core::SceneEnvironment::SceneEnvironmentProvider>>,
      public engine::Component {
    ENGINE_COMPONENT(Trampoline)

public:
    static constexpr float MOVE_AWAY_DISTANCE = 0.6f;
    static constexpr const char* ACTION_TRIGGER = "Action";
    static constexpr const char* BROKEN_TRIGGER = "Broken";

    bool IsDragging() const noexcept { return _isDragging; }
    // One drag step: the body's x follows the pointer on the drag plane, within the travel range.
    void Move();
    // Moves the body 0.6 (1.2 when breaking) to the side opposite `direction`, within its range.
    void MoveAwayFromCat(float direction, bool breakMove);
    void PlayActionAnimation();
    void PlayJumpParticle();
    void SetBroken(bool broken);

    void HandlePointerDown();
    void HandlePointerUp();

    float MinX() const;
    float MaxX() const;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(Trampoline);

private:
    void SetX(float x);

    engine::Ref<engine::Transform> _leftTransform;
    engine::Ref<engine::Transform> _rightTransform;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ParticleSystem> _jumpParticle;
    engine::Ref<engine::Transform> _trampolineNormal;
    engine::Ref<engine::Transform> _trampolineBroken;
    engine::Ref<engine::Animator> _brokenAnimator;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;

    engine::Ref<engine::Camera> _camera;
    engine::Plane _plane;
    bool _isDragging = false;
    engine::EventHandle _down;
    engine::EventHandle _up;
};

}  // namespace game::Locations::Street
