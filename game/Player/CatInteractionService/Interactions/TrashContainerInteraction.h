#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/Arguments/TrashContainerInteractionArguments.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"

namespace engine {
class Transform;
}
namespace game::Cat {
class Cat;
}

namespace game::CatInteractionService::Interactions {

// The cat shrinks a little and hops into the street's trash container (argument 0). A first tap on the
// container runs its first close while the cat plays its container animation; a later tap the full close
// with the cat squashed inside, after which its Washing need drops to 0 and it walks back to where it
// came from. Taps during a running tap sequence are dropped.
class TrashContainerInteraction final
    : public engine::Uses<Cat::ISpawnCatService, Cat::ICatAnimationService, Properties::IPropertiesProvider>,
      public ICatAnimatedInteraction,
      public std::enable_shared_from_this<TrashContainerInteraction> {
    ENGINE_TYPE_NAME(TrashContainerInteraction)

public:
    static constexpr float CAT_INSIDE_ANIMATION_DURATION = 1.0f;
    static constexpr float CAT_RETURN_SPEED = 1.5f;
    static const engine::Vector3 CAT_INSIDE_CONTAINER_SCALE;
    static constexpr float HOP_SCALE = 0.85f;
    static constexpr float HOP_SCALE_DURATION = 0.7f;
    static constexpr float HOP_HEIGHT = 1.5f;
    static constexpr float HOP_UP_DURATION = 0.5f;
    static constexpr float HOP_IN_DURATION = 0.2f;
    static constexpr float FIRST_CLOSE_DURATION = 0.8f;
    static constexpr float SQUASH_DURATION = 0.2f;
    static constexpr float END_ANIMATION_DURATION = 1.0f;
    static constexpr float WASHING_DIFF = -1.0f;

    ~TrashContainerInteraction() override;

    AnimationInteractionType InteractionType() const override { return AnimationInteractionType::WaitUntil; }
    bool WaitUntil() const override { return _waitUntil; }
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) override;
    void Cancel(const InteractionArguments& arguments) override;

private:
    // `keepAlive` holds the interaction while a tap sequence outlives the service's run.
    engine::Task<> TrashContainerClicked(std::shared_ptr<TrashContainerInteraction> keepAlive);
    void ForcedExit();

    engine::Ref<Cat::Cat> _cat;
    engine::Ref<engine::Transform> _ragdollTransform;
    engine::Vector3 _startPosition;
    engine::Tween _tween;
    engine::Tween _scaleTween;
    std::shared_ptr<Arguments::TrashContainerInteractionArguments> _trashContainerArgument;
    engine::CancellationToken _cancellationToken;
    bool _isFirstClick = true;
    bool _interactionAnimationInProgress = false;
    bool _waitUntil = false;
};

}  // namespace game::CatInteractionService::Interactions
