/*
 * Declares the petting state, whose pointer subscriptions last from OnEnter to OnExit.
 */
#pragma once

#include <memory>

#include "engine/core/EventHandle.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "game/Player/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

// While the player strokes the cat.
class CatPettingState final : public engine::Uses<CatStateMachine, ICatAnimationService, ICatInputProcessor>,
                              public CatState {
public:
    CAT_STATE(CatPettingState)

    CatPettingState();

    void OnEnter() override;
    void OnExit() override;
    void HandleRequest(const IStateChangeRequest& request) override;

private:
    // Both signatures have to match the input events, although the handlers ignore the positions.
    void HandlePointerUp(const engine::Vector3& position);
    void HandlePointerDrag(const engine::Vector3& pointerPosition, const engine::Vector3& newPosition);

    // Set in OnEnter and used up in OnExit; they are valid only while the state is active.
    engine::EventHandle _upHandle;
    engine::EventHandle _dragHandle;
};

}  // namespace game::Cat
