#pragma once

#include <memory>

#include "engine/core/TypeName.h"
#include "engine/di/Deps.h"
#include "game/Cat/Services/ICatAnimationService.h"
#include "game/CatInteractionService/ICatAnimatedInteraction.h"

namespace game::CatInteractionService::Interactions {

// The refusal shake of a place that cannot be used: the NEGATIVE_FEEDBACK animation for 0.667 s.
class NegativeFeedbackInteraction final : public ICatAnimatedInteraction {
    ENGINE_TYPE_NAME(NegativeFeedbackInteraction)

public:
    using Inject = engine::Deps<Cat::ICatAnimationService>;
    explicit NegativeFeedbackInteraction(std::shared_ptr<Cat::ICatAnimationService> catAnimationService)
        : _catAnimationService(std::move(catAnimationService)) {}

    float Duration() const override { return 0.667f; }
    // Starts the animation without waiting for it.
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments&, engine::CancellationToken) override {
        return engine::Task<>::Completed();
    }
    void Cancel(const InteractionArguments&) override {}

private:
    std::shared_ptr<Cat::ICatAnimationService> _catAnimationService;
};

}  // namespace game::CatInteractionService::Interactions
