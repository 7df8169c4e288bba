/*
 * Supplies only the outcome step of the shared eating run; the eating time and the handling of a
 * cancelled run come from LollipopInteraction.
 */
#pragma once

#include "engine/core/TypeName.h"
#include "game/Player/CatInteractionService/Interactions/LollipopInteraction.h"

namespace game::CatInteractionService::Interactions {

// A clean or wet lollipop: Satiety + 0.2.
class PureLollipopInteraction final : public LollipopInteraction {
    ENGINE_TYPE_NAME(PureLollipopInteraction)

public:
    static constexpr float SATIETY_UPDATE_VALUE = 0.2f;

protected:
    engine::Task<> FinishInteraction(const InteractionArguments& arguments) override;
};

}  // namespace game::CatInteractionService::Interactions
