/*
 * Declares the pull state together with the limits that separate stretching, dragging and
 * dropping.
 */
#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Player/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

// The cat stays and stretches towards the finger; pulled up it is dragged, pulled down or aside it drops.
class CatPullState final : public engine::Uses<CatStateMachine, ICatAnimationService, ICatInputProcessor>,
                           public CatState {
public:
    CAT_STATE(CatPullState)
    static constexpr float PULL_OFFSET_X = 1.0f;
    // Vertical half-axis of the stretch ellipse; it is larger than the horizontal one, so the
    // finger can go further up or down than aside before the pull is decided.
    static constexpr float PULL_OFFSET_Y = 1.2f;
    static constexpr float INITIAL_PULL_OFFSET_X = 0.3f;
    // Seconds after entry before drops are possible.
    static constexpr float ZONE_ERASE_DURATION = 0.2f;
    // Largest sideways offset of a middle drop. From here up to the side distance of 1.0 a
    // downward pull causes no drop.
    static constexpr float MIDDLE_DROP_TRASHOLD = 0.5f;

    CatPullState();

    void OnEnter() override;
    void OnExit() override;

private:
    engine::Task<> ErasePullArea(engine::CancellationToken token);
    void HandlePointerUp(const engine::Vector3& position);
    void HandlePointerDrag(const engine::Vector3& pointerPosition, const engine::Vector3& newPosition);
    void ProcessDrag(const engine::Vector3& pointerPosition);
    // Expects offsets from the root body that are already outside the ellipse and not above the
    // root.
    void Drop(float dx, float dy);

    engine::Tween _eraseTween;
    // False from entry until the erase time is over; meanwhile a downward pull drags instead of
    // dropping.
    bool _zoneReady = false;
    float _pullOffsetX = INITIAL_PULL_OFFSET_X;
    engine::EventHandle _upHandle;
    engine::EventHandle _dragHandle;
};

}  // namespace game::Cat
