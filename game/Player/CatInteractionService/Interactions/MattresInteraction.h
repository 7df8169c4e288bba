#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "game/Player/Cat/Services/IAnimationRandomTransitionService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/Arguments/MattresInteractionArguments.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"

namespace engine {
class Transform;
}

namespace game::CatInteractionService::Interactions {

// Lays the cat on the mattress until the interaction is cancelled: a 0.8-s lie-down, then a drowsy idle
// with an occasional getting-ready-to-sleep action; every pull of the cord goes to the mattress place. At
// the end the cat comes back at the mattress's x with its own earlier height and depth.
class MattresInteraction final
    : public engine::Uses<Cat::ISpawnCatService, Cat::IAnimationRandomTransitionService,
                          Cat::ICatAnimationService>,
      public ICatAnimatedInteraction {
    ENGINE_TYPE_NAME(MattresInteraction)

public:
    static constexpr float PREPARE_FOR_SLEEP_START_ANIMATION_LENGTH = 0.8f;
    static constexpr float PREPARE_FOR_SLEEP_IDLES_ANIMATION_LENGTH = 2.0f;
    static constexpr const char* PREPARE_ACTION_TRIGGER = "PrepareToSleepAction";

    MattresInteraction();

    AnimationInteractionType InteractionType() const override { return AnimationInteractionType::WaitUntil; }
    bool WaitUntil() const override { return false; }
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) override;
    void Cancel(const InteractionArguments& arguments) override;

private:
    void OnRopeClicked();
    void End();

    int _prepareActionTriggerHash;
    engine::Ref<engine::Transform> _ragdollTransform;
    engine::Vector3 _startPosition;
    std::shared_ptr<Arguments::MattresInteractionArguments> _mattresArgument;
    engine::CancellationToken _cancellationToken;
    bool _finished = false;
};

}  // namespace game::CatInteractionService::Interactions
