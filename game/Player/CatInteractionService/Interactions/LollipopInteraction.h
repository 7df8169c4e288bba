#pragma once

#include "engine/async/Task.h"
#include "engine/di/Uses.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Data/PropertyType.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"

namespace game::CatInteractionService::Interactions {

// The cat eats a lollipop: EAT for 2.2 s, then the kind of lollipop decides the outcome. A cancelled run
// changes no need.
// An interaction that is given more derives from engine::UsesMore<LollipopInteraction, ...>.
class LollipopInteraction : public ICatAnimatedInteraction,
                            public engine::Uses<Cat::ICatAnimationService, Properties::IPropertiesService> {
public:
    static constexpr float DURATION = 2.2f;

    float Duration() const override { return DURATION; }
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) override;
    void Cancel(const InteractionArguments&) override {}

protected:
    // The outcome; plain IDLE without need changes here.
    virtual engine::Task<> FinishInteraction(const InteractionArguments& arguments);
    // Adds `value` to the need's level (clamped to its range).
    void UpdateProperty(Properties::PropertyType type, float value);

    Cat::ICatAnimationService& Animations() const { return *Get<Cat::ICatAnimationService>(); }
    Properties::IPropertiesService& Needs() const { return *Get<Properties::IPropertiesService>(); }
};

}  // namespace game::CatInteractionService::Interactions
