#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"

namespace game::CatInteractionService::Interactions {

// The refusal shake of a place that cannot be used: the NEGATIVE_FEEDBACK animation for 0.667 s.
class NegativeFeedbackInteraction final : public engine::Uses<Cat::ICatAnimationService>,
                                          public ICatAnimatedInteraction {
    ENGINE_TYPE_NAME(NegativeFeedbackInteraction)

public:
    float Duration() const override { return 0.667f; }
    // Starts the animation without waiting for it.
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments&, engine::CancellationToken) override {
        return engine::Task<>::Completed();
    }
    void Cancel(const InteractionArguments&) override {}
};

}  // namespace game::CatInteractionService::Interactions
