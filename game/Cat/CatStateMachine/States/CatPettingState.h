/*
 * Declares a state driven from two sides: requests arrive through HandleRequest, while pointer
 * events come straight from the input processor for as long as the state is current.
 */
#pragma once

#include <memory>

#include "engine/core/EventHandle.h"
#include "engine/di/Deps.h"
#include "engine/math/Vector3.h"
#include "game/Cat/CatInputProcessor/ICatInputProcessor.h"
#include "game/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

// While the player strokes the cat.
class CatPettingState final : public CatState {
public:
    CAT_STATE(CatPettingState)

    using Inject = engine::Deps<CatStateMachine, ICatAnimationService, ICatInputProcessor>;
    CatPettingState(std::shared_ptr<CatStateMachine> stateMachine,
                    std::shared_ptr<ICatAnimationService> catAnimationService,
                    std::shared_ptr<ICatInputProcessor> inputProcessor);

    void OnEnter() override;
    void OnExit() override;
    void HandleRequest(const IStateChangeRequest& request) override;

private:
    void HandlePointerUp(const engine::Vector3& position);
    // Both positions belong to the event's signature; the handler only needs to know that a drag
    // happened.
    void HandlePointerDrag(const engine::Vector3& pointerPosition, const engine::Vector3& newPosition);

    std::shared_ptr<ICatInputProcessor> _inputProcessor;
    // Set in OnEnter and used up in OnExit; each event needs its own handle to remove its handler.
    engine::EventHandle _upHandle;
    engine::EventHandle _dragHandle;
};

}  // namespace game::Cat
