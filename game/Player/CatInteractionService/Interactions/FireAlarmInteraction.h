/*
 * Declares the sprinkler throw as an interaction of the default Duration kind, with its timings as
 * constants and three members that carry the running throw from Start to Finish or Cancel.
 */
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Uses.h"
#include "engine/tween/Sequence.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"
#include "game/Player/InputRelated/IInputStateService.h"
#include "game/World/GameLocations/IFireAlarmStateService.h"
#include "game/World/GameLocations/IPathService.h"

namespace game::Cat {
class Cat;
}

namespace game::CatInteractionService::Interactions {

// The sprinkler's jet throws the cat 20 units to the right along the location path, the camera following;
// then the cat stands shocked and the fire alarm is left broken (NOT_WORK), also after a cancel.
class FireAlarmInteraction final
    : public engine::Uses<Cat::ICatAnimationService, InputRelated::IInputStateService,
                          GameLocations::IFireAlarmStateService, GameLocations::IPathService,
                          Core::SceneEnvironment::SceneEnvironmentProvider, Cat::ISpawnCatService>,
      public ICatAnimatedInteraction {
    ENGINE_TYPE_NAME(FireAlarmInteraction)

public:
    // Added to the cat's x before the path service is asked, so the real distance depends on the
    // path.
    static constexpr float MOVE_DISTANCE = 20.0f;
    // Seconds between preparing the cat and starting the throw.
    static constexpr float FORCE_DELAY = 0.075f;
    static constexpr float SHOCK_DURATION = 2.5f;
    static constexpr float IDLE_DURATION = 1.0f;
    static constexpr float SEQUENCE_DELAY = 0.6f;
    static constexpr float CAMERA_MOVE_DURATION = 0.6f;
    static constexpr float CAT_MOVE_DURATION = 0.5f;
    // Largest gap in x, in world units, at which the throw counts as finished.
    static constexpr float ARRIVAL_DISTANCE = 0.1f;

    ~FireAlarmInteraction() override;

    // Start itself awaits the whole throw, so no further wait is needed before Finish.
    float Duration() const override { return 0.0f; }
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) override;
    void Cancel(const InteractionArguments& arguments) override;

private:
    void ReleaseCheck();

    // Holds both the camera's and the cat's move, so one Kill or Complete ends them together.
    engine::Sequence _sequence;
    // Set by Start and checked for null after the waits, because the cat can disappear while the
    // interaction runs.
    engine::Ref<Cat::Cat> _cat;
    // Non-null only while the arrival check is subscribed.
    std::shared_ptr<engine::IDisposable> _catDistanceDisposable;
};

}  // namespace game::CatInteractionService::Interactions
