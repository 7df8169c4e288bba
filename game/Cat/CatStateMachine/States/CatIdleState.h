/*
 * Declares the state that others fall back to, such as petting when the pointer is released or a
 * reset arrives. It overrides argument intake, entry, exit and request handling instead of leaving
 * them to CatState.
 */
#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "game/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

// The resting state; holds the cat's main transition table.
class CatIdleState final : public CatState {
public:
    CAT_STATE(CatIdleState)

    using Inject = engine::Deps<CatStateMachine, ICatAnimationService>;
    CatIdleState(std::shared_ptr<CatStateMachine> stateMachine,
                 std::shared_ptr<ICatAnimationService> catAnimationService);

    void Initialize(const IStateArgument& argument) override;
    void OnEnter() override;
    void OnExit() override;
    void HandleRequest(const IStateChangeRequest& request) override;

private:
    bool _force = false;
};

}  // namespace game::Cat
