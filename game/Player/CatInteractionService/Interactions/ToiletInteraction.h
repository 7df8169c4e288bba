#pragma once

#include <optional>
#include <vector>

#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Player/Cat/Services/CatAnimation.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"

namespace engine {
class Transform;
}

namespace game::CatInteractionService::Interactions {

// One step of the toilet's animation loop: `animation` played for `countAnimationCycle` cycles of
// `duration` seconds.
struct ToiletAnimationSettings {
    Cat::CatAnimation animation = Cat::CatAnimation::TOILET;
    float duration = 1.0f;
    int countAnimationCycle = 1;
};

// Seats the cat on a toilet for 7.5 s: the cat moves to the seat point (argument 0) and cycles through
// the toilet animations; at the end it is put back where it stood, the place's end action (argument 1)
// runs, and a full run fills the Toilet need.
class ToiletInteraction final
    : public engine::Uses<Cat::ISpawnCatService, Cat::ICatAnimationService, Properties::IPropertiesProvider>,
      public ICatAnimatedInteraction {
    ENGINE_TYPE_NAME(ToiletInteraction)

public:
    static constexpr float TOILET_DIFF = 1.0f;

    ToiletInteraction();
    ~ToiletInteraction() override;

    float Duration() const override { return 7.5f; }
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) override;
    void Cancel(const InteractionArguments& arguments) override;

    const std::vector<ToiletAnimationSettings>& AnimationSettings() const noexcept {
        return _animationSettings;
    }

private:
    engine::Task<> AnimationLoop();
    void EndInteraction(const InteractionArguments& arguments);
    void StopLoop();

    std::vector<ToiletAnimationSettings> _animationSettings;
    engine::Ref<engine::Transform> _ragdollTransform;
    engine::Vector3 _startPosition;
    bool _started = false;
    // Stops the animation loop; empty while no loop runs.
    std::optional<engine::CancellationTokenSource> _cts;
};

}  // namespace game::CatInteractionService::Interactions
