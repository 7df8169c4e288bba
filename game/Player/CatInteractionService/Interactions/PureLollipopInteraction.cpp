/*
 * Raises Satiety, then hands back the IDLE animation's own task, so whoever awaits the outcome
 * waits for that task too.
 */
#include "game/Player/CatInteractionService/Interactions/PureLollipopInteraction.h"

namespace game::CatInteractionService::Interactions {

engine::Task<> PureLollipopInteraction::FinishInteraction(const InteractionArguments&) {
    UpdateProperty(Properties::PropertyType::Satiety, SATIETY_UPDATE_VALUE);
    return Animations().SetCatAnimation(Cat::CatAnimation::IDLE);
}

}  // namespace game::CatInteractionService::Interactions
