/*
 * Plays the eating animation at the start and passes the finish on to a virtual step, so a derived
 * lollipop can change the outcome without touching the run itself.
 */
#include "game/Player/CatInteractionService/Interactions/LollipopInteraction.h"

#include "engine/core/Log.h"

namespace game::CatInteractionService::Interactions {

engine::Task<> LollipopInteraction::Start(const InteractionArguments&, engine::CancellationToken) {
    return Animations().SetCatAnimation(Cat::CatAnimation::EAT);
}

engine::Task<> LollipopInteraction::Finish(const InteractionArguments& arguments, engine::CancellationToken) {
    return FinishInteraction(arguments);
}

engine::Task<> LollipopInteraction::FinishInteraction(const InteractionArguments&) {
    return Animations().SetCatAnimation(Cat::CatAnimation::IDLE);
}

void LollipopInteraction::UpdateProperty(Properties::PropertyType type, float value) {
    if (const auto need = Needs().GetPropertyByType(type)) {
        need->UpdateLevelValue(value);
    } else {
        // A need the cat lacks is logged and skipped, so the rest of the outcome still goes ahead.
        engine::Log::Warning("LollipopInteraction: the cat has no need {0}", type);
    }
}

}  // namespace game::CatInteractionService::Interactions
