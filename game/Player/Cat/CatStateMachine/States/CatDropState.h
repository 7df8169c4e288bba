#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/CatStateMachine/StateArgument/CatDropDirection.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"

namespace game::Cat {

// A short drop to the left, the right or the middle after a downward pull; then idle.
class CatDropState final : public engine::Uses<CatStateMachine, ICatAnimationService>, public CatState {
public:
    CAT_STATE(CatDropState)
    static constexpr float ANIMATION_DURATION = 1.2f;

    CatDropState();

    void Initialize(const IStateArgument& argument) override;
    void OnEnter() override;

private:
    engine::Task<> DropRoutine(engine::CancellationToken token);

    CatDropDirection _direction = CatDropDirection::Middle;
};

}  // namespace game::Cat
