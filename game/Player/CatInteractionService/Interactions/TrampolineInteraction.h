#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/Arguments/TrampolineInteractionArguments.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"

namespace engine {
class Transform;
}

namespace game::CatInteractionService::Interactions {

// Hands the cat to the trampoline until the ride is cancelled: the cat becomes a child of the
// trampoline's container and the trampoline prop jumps it. At the end the cat is taken off, put back at
// the container's x with its own earlier height and depth, and gets +0.1 mood when the ride says so.
class TrampolineInteraction final
    : public engine::Uses<Cat::ISpawnCatService, Cat::ICatAnimationService, Properties::IPropertiesProvider>,
      public ICatAnimatedInteraction {
    ENGINE_TYPE_NAME(TrampolineInteraction)

public:
    static constexpr float MOOD_DIFF = 0.1f;

    AnimationInteractionType InteractionType() const override { return AnimationInteractionType::WaitUntil; }
    bool WaitUntil() const override { return false; }
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) override;
    void Cancel(const InteractionArguments& arguments) override;

private:
    void End();

    engine::Ref<engine::Transform> _ragdollTransform;
    engine::Vector3 _startPosition;
    std::shared_ptr<Arguments::TrampolineInteractionArguments> _trampolineArgument;
    engine::CancellationToken _cancellationToken;
    bool _finished = false;
};

}  // namespace game::CatInteractionService::Interactions
