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
class LollipopInteraction : public ICatAnimatedInteraction {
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

    virtual Cat::ICatAnimationService& Animations() const = 0;
    virtual Properties::IPropertiesService& Needs() const = 0;
};

// A lollipop interaction with its dependencies: the animations and the needs first, then its own.
template <class... D>
class LollipopInteractionWith
    : public engine::Uses<Cat::ICatAnimationService, Properties::IPropertiesService, D...>,
      public LollipopInteraction {
protected:
    Cat::ICatAnimationService& Animations() const override {
        return *this->template Get<Cat::ICatAnimationService>();
    }
    Properties::IPropertiesService& Needs() const override {
        return *this->template Get<Properties::IPropertiesService>();
    }
};

}  // namespace game::CatInteractionService::Interactions
