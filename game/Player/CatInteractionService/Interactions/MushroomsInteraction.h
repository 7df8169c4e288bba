/*
 * Declares a run that ends by flag: the service starts it, reads WaitUntil on every frame and
 * calls Finish once it returns true. Cancel takes the place of Finish when the run is stopped
 * early. StopParticles takes no parameters, so whatever it works on has to come from the members
 * or the injected services.
 */
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/Arguments/ActionInteractionArgument.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"

namespace game::Cat {
class Cat;
}

namespace game::CatInteractionService::Interactions {

// The cat poisoned by mushrooms: idle for 0.5 s, stunned with poisoning particles for 2 s, shocked for
// 4 s, then done. Arguments 0 and 1 switch the mushrooms' own poisoning effects on and off.
class MushroomsInteraction final : public engine::Uses<Cat::ISpawnCatService, Cat::ICatAnimationService>,
                                   public ICatAnimatedInteraction {
    ENGINE_TYPE_NAME(MushroomsInteraction)

public:
    static constexpr float START_DELAY = 0.5f;
    // Whole milliseconds, unlike START_DELAY, which is in seconds: 2000 is the 2 s stun and 4000
    // below the 4 s shock.
    static constexpr int MUSHROOM_STUN_EFFECT_DUTATION = 2000;
    static constexpr int MUSHROOM_SHOCK_EFFECT_DUTATION = 4000;
    static constexpr float PARTICLES_STOP_DELAY = 2.0f;

    AnimationInteractionType InteractionType() const override { return AnimationInteractionType::WaitUntil; }
    bool WaitUntil() const override { return _waitUntil; }
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) override;
    void Cancel(const InteractionArguments& arguments) override;

private:
    void StopParticles();

    // Starts false and holds the wait until it turns true. The service makes a new interaction for
    // each run, so no reset is needed.
    bool _waitUntil = false;
    engine::Ref<Cat::Cat> _cat;
    std::shared_ptr<Arguments::ActionInteractionArgument> _enablePoisoningActionArgument;
    std::shared_ptr<Arguments::ActionInteractionArgument> _disablePoisoningActionArgument;
};

}  // namespace game::CatInteractionService::Interactions
