#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/BodyPartType.h"
#include "game/Player/Cat/CatStateMachine/States/CatState.h"
#include "game/Player/Cat/Services/AnimationRandomizer.h"

namespace game::Cat {

// A short flinch of the tapped body part, then idle; with the knockdown flag it goes on to the knockdown at
// once.
class CatHitState final : public engine::Uses<CatStateMachine, ICatAnimationService, AnimationRandomizer>,
                          public CatState {
public:
    CAT_STATE(CatHitState)
    static constexpr float ANIMATION_DURATION = 0.65f;

    CatHitState();

    void Initialize(const IStateArgument& argument) override;
    void OnEnter() override;
    void HandleRequest(const IStateChangeRequest& request) override;

private:
    engine::Task<> HitRoutine(engine::CancellationToken token);

    BodyPartType _hitBodyPart = BodyPartType::Body;
    bool _knockdown = false;
};

}  // namespace game::Cat
