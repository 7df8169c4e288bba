#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/BodyPartType.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"
#include "game/Player/Cat/CatTapProcessor/ICatTapProcessor.h"
#include "game/Player/Cat/Services/AnimationRandomizer.h"

namespace game::Cat {

// A fall of the tapped body part for a while; then the tap count is cleared and the cat is idle.
class CatKnockdownState final
    : public engine::Uses<CatStateMachine, ICatAnimationService, ICatTapProcessor, AnimationRandomizer>,
      public CatState {
public:
    CAT_STATE(CatKnockdownState)
    static constexpr float ANIMATION_DURATION = 1.2f;

    CatKnockdownState();

    void Initialize(const IStateArgument& argument) override;
    void OnEnter() override;
    void HandleRequest(const IStateChangeRequest& request) override;

private:
    engine::Task<> KnockdownRoutine(engine::CancellationToken token);

    BodyPartType _hitBodyPart = BodyPartType::Body;
};

}  // namespace game::Cat
