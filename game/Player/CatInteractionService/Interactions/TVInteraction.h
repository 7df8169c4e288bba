/*
 * Declares an interaction that owns a repeating pose loop and the state its shutdown needs. Start
 * records the transform and the argument, the loop advances the timing and pose fields, and the
 * shared ending reads the recorded pair to move the cat and sets a flag against running twice.
 */
#pragma once

#include <map>
#include <memory>
#include <optional>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/Arguments/TVInteractionArgument.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"

namespace engine {
class Transform;
}

namespace game::CatInteractionService::Interactions {

// The cat watches the television until the interaction is cancelled: a base idle pose, and every second
// base-pose wait (after the first extra pose, every one) one of two extra poses, taken in turn.
class TVInteraction final : public engine::Uses<Cat::ISpawnCatService, Cat::ICatAnimationService,
                                                Core::SceneEnvironment::SceneEnvironmentProvider>,
                            public ICatAnimatedInteraction {
    ENGINE_TYPE_NAME(TVInteraction)

public:
    // Counted in finished waits, not seconds; the wait of an extra pose counts as well.
    static constexpr int ANIMATION_LOOP_INTERVAL = 2;
    // Seconds added to the base-pose wait only: 2.0 + 0.15 = 2.15 s.
    static constexpr float IDLE_ANIMATION_TRANSITION_SHIFT = 0.15f;

    ~TVInteraction() override;

    AnimationInteractionType InteractionType() const override { return AnimationInteractionType::WaitUntil; }
    bool WaitUntil() const override { return false; }
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) override;
    void Cancel(const InteractionArguments& arguments) override;

    // The extra pose being played, or FORCE_IDLE before the first one.
    Cat::CatAnimation CurrentExtraPose() const noexcept { return _animationName; }

private:
    engine::Task<> AnimationLoop();
    void End();

    // Seconds per pose. The loop reads these with at(), which throws std::out_of_range for a
    // missing key, so a pose added to the loop needs an entry here.
    const std::map<Cat::CatAnimation, float> _animations{{Cat::CatAnimation::CAT_TV_IDLE_1, 2.0f},
                                                         {Cat::CatAnimation::CAT_TV_IDLE_2, 3.0f},
                                                         {Cat::CatAnimation::CAT_TV_IDLE_3, 2.267f}};
    engine::Ref<engine::Transform> _ragdollTransform;
    // Null when Start received no TV argument.
    std::shared_ptr<Arguments::TVInteractionArgument> _argument;
    float _duration = 0.0f;
    // Keeps its value through the base waits that follow an extra pose.
    Cat::CatAnimation _animationName = Cat::CatAnimation::FORCE_IDLE;
    bool _animationIsPlaying = false;
    int _loopCycle = 0;
    std::optional<engine::CancellationTokenSource> _animationTokenSource;
    // Above zero selects CAT_TV_IDLE_3 next, otherwise CAT_TV_IDLE_2.
    int _additionalAnimationIndex = 0;
    // Set by the first End and never cleared.
    bool _finished = false;
};

}  // namespace game::CatInteractionService::Interactions
