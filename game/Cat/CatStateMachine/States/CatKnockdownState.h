/*
 * Declares the state for a fall: Initialize takes the argument, OnEnter begins the state, and the
 * timed part is a cancellable task, so the fall can be cut short.
 */
#pragma once

#include <memory>

#include "engine/async/Task.h"
#include "engine/di/Deps.h"
#include "game/Cat/BodyPartType.h"
#include "game/Cat/CatStateMachine/States/CatState.h"
#include "game/Cat/CatTapProcessor/ICatTapProcessor.h"
#include "game/Cat/Services/AnimationRandomizer.h"

namespace game::Cat {

// A fall of the tapped body part for a while; then the tap count is cleared and the cat is idle.
class CatKnockdownState final : public CatState {
public:
    CAT_STATE(CatKnockdownState)
    static constexpr float ANIMATION_DURATION = 1.2f;

    using Inject = engine::Deps<CatStateMachine, ICatAnimationService, ICatTapProcessor, AnimationRandomizer>;
    CatKnockdownState(std::shared_ptr<CatStateMachine> stateMachine,
                      std::shared_ptr<ICatAnimationService> catAnimationService,
                      std::shared_ptr<ICatTapProcessor> catTapProcessor,
                      std::shared_ptr<AnimationRandomizer> animationRandomizer);

    void Initialize(const IStateArgument& argument) override;
    void OnEnter() override;
    void HandleRequest(const IStateChangeRequest& request) override;

private:
    // Takes a token so that the routine can be cancelled before it has run its course.
    engine::Task<> KnockdownRoutine(engine::CancellationToken token);

    // Needed to clear the tap count, which this state does not hold itself.
    std::shared_ptr<ICatTapProcessor> _catTapProcessor;
    std::shared_ptr<AnimationRandomizer> _animationRandomizer;
    // Body by default, so the state has a valid part even before an argument is taken in.
    BodyPartType _hitBodyPart = BodyPartType::Body;
};

}  // namespace game::Cat
