#pragma once

#include <memory>

#include "engine/di/Uses.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

// The resting state; holds the cat's main transition table.
class CatIdleState final : public engine::Uses<CatStateMachine, ICatAnimationService>, public CatState {
public:
    CAT_STATE(CatIdleState)

    CatIdleState();

    void Initialize(const IStateArgument& argument) override;
    void OnEnter() override;
    void OnExit() override;
    void HandleRequest(const IStateChangeRequest& request) override;

private:
    bool _force = false;
};

}  // namespace game::Cat
