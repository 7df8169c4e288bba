/*
 * Holds the limits that sort falls into kinds and the data of one fall. Initialize fills the
 * speed, start height, body and shaker; the direction is then derived on entry and stays fixed
 * until the next fall, since landing and shake read it later.
 */
#pragma once

#include <memory>

#include <cstddef>
#include <vector>
#include "engine/di/Uses.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"
#include "game/Player/Cat/Services/ICameraShakerSource.h"

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/math/Vector3.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatDropDirection.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace game::Utils::CameraShake {
class Shaker;
}

namespace game::Cat {

// From the throw until the cat stands again: pushes props away, falls, lands by direction and speed.
class CatFallState final : public engine::Uses<CatStateMachine, ICatAnimationService, ICameraShakerSource>,
                           public CatState {
public:
    CAT_STATE(CatFallState)
    static constexpr float FREE_FALL_Y_OFFSET = 1.5f;
    // Compared strictly: a horizontal speed of exactly 1 in either direction is still a middle
    // drop.
    static constexpr float MIDDLE_DROP_TRASHOLD = 1.0f;
    static constexpr float LANDING_ANIMATION_DURATION = 1.0f;
    // Longer than the 0.2 s before dust and shake, so the dust still appears within the visit.
    static constexpr float LOW_LANDING_ANIMATION_DURATION = 0.23f;
    static constexpr float FALL_ACCELERATION = 15.0f;
    // Counted from the start of the fall, for a cat held above the floor by something.
    static constexpr float FORCE_LANDING_TIMEOUT = 5.0f;
    static constexpr float OBJECT_MOVE_FORCE = 3.5f;
    static constexpr float SPHERE_RADIUS = 1.75f;
    static constexpr std::size_t OVERLAP_BUFFER_SIZE = 10;

    CatFallState();

    void Initialize(const IStateArgument& argument) override;
    void OnEnter() override;
    void OnExit() override;
    void HandleRequest(const IStateChangeRequest& request) override;

private:
    bool FreeFall() const;
    CatDropDirection FallDirection() const;
    void Fall();
    void MoveObjects();
    void AddFallAcceleration();
    void SetFallAnimation();
    void CheckFloor();
    engine::Task<> ForceLanding(engine::CancellationToken token);
    engine::Task<> Landing(bool force, engine::CancellationToken token);
    engine::Task<> ShowVFX(engine::CancellationToken token);
    engine::Task<> SetLandingAnimation(engine::CancellationToken token);

    engine::Ref<engine::Rigidbody> _catRigidbody;
    engine::Vector3 _velocity;
    // Where the body was when the fall began; not updated on the way down.
    engine::Vector3 _catPosition;
    CatDropDirection _direction = CatDropDirection::Middle;
    bool _landing = false;
    // Cleared by Initialize, so props are pushed once for each fall.
    bool _objectsMoved = false;
    std::vector<engine::Collider*> _objectsCollider;
    engine::Ref<Utils::CameraShake::Shaker> _shaker;
    std::shared_ptr<engine::IDisposable> _disposable;
    // Ended by the destructor, not by OnExit.
    engine::Lifetime _lifetime;

public:
    ~CatFallState() override;
    CatDropDirection Direction() const { return _direction; }
};

}  // namespace game::Cat
