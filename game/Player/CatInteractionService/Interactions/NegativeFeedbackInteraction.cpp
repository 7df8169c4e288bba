/*
 * Plays the refusal animation and returns at once, so the service's Duration wait, not the
 * animation's task, sets how long the run lasts.
 */
#include "game/Player/CatInteractionService/Interactions/NegativeFeedbackInteraction.h"

namespace game::CatInteractionService::Interactions {

engine::Task<> NegativeFeedbackInteraction::Start(const InteractionArguments&, engine::CancellationToken) {
    Get<Cat::ICatAnimationService>()->SetCatAnimation(Cat::CatAnimation::NEGATIVE_FEEDBACK, false).Forget();
    return engine::Task<>::Completed();
}

}  // namespace game::CatInteractionService::Interactions
