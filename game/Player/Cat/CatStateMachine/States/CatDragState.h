/*
 * Keeps what a drag must remember between pointer steps and what it must give back on leaving: the
 * last position with two speeds derived from it, the body's former interpolation, the frame
 * subscription and the two event handles.
 */
#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidbodyInterpolation.h"
#include "game/Player/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

// Carries the cat after the finger and throws it into the fall state on release.
class CatDragState final : public engine::Uses<CatStateMachine, ICatAnimationService, ICatInputProcessor>,
                           public CatState {
public:
    CAT_STATE(CatDragState)
    static constexpr float SMOOTHING_FACTOR = 0.2f;

    // Uses is listed first among the bases because bases are built in that order, and this
    // constructor calls Get while building CatState.
    CatDragState();

    void OnEnter() override;
    void OnExit() override;
    void HandleRequest(const IStateChangeRequest& request) override;

private:
    void ResetCatStretch();
    engine::Task<> EnableTrigger(engine::CancellationToken token);
    void HandlePointerUp(const engine::Vector3& position);
    void HandlePointerDrag(const engine::Vector3& pointerPosition, const engine::Vector3& newPosition);
    void CheckFloor();
    void SubscribeOnEvents();
    void UnsubscribeFromEvents();

    engine::Vector3 _previousPosition;
    engine::Vector3 _velocity;
    engine::Vector3 _previousVelocity;
    engine::RigidbodyInterpolation _initialInterpolation = engine::RigidbodyInterpolation::None;
    std::shared_ptr<engine::IDisposable> _disposable;
    // True once the floor check is armed; false again when that check drops the cat.
    bool _observingDrag = false;
    // Returned by Add and needed to remove the same handlers on exit.
    engine::EventHandle _upHandle;
    engine::EventHandle _dragHandle;

public:
    // The speed of the last drag step and the smoothed one (tests, the fall).
    const engine::Vector3& Velocity() const { return _velocity; }
    const engine::Vector3& SmoothedVelocity() const { return _previousVelocity; }
};

}  // namespace game::Cat
