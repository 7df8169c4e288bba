#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game::CatInteractionService::Interactions {

// Stands the cat at the urinal's point (argument 0) for 5 s with its pee swinging from side to side;
// argument 1 runs once the cat stands there, argument 2 (the place's finish) only after a full run. Finished
// or cancelled, the cat is put back where it stood and the Toilet need is filled.
class UrinalInteraction final
    : public engine::Uses<Cat::ISpawnCatService, Cat::ICatAnimationService, Properties::IPropertiesProvider>,
      public ICatAnimatedInteraction {
    ENGINE_TYPE_NAME(UrinalInteraction)

public:
    static constexpr float TOILET_DIFF = 1.0f;
    static constexpr float PEE_SWING_SECONDS = 0.3f;
    static const engine::Vector3 PEE_LEFT;
    static const engine::Vector3 PEE_RIGHT;

    ~UrinalInteraction() override;

    float Duration() const override { return 5.0f; }
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) override;
    void Cancel(const InteractionArguments& arguments) override;

private:
    void End(const InteractionArguments* arguments);
    void SetPeeState(bool on);

    engine::Ref<engine::Transform> _ragdollTransform;
    engine::Ref<engine::ParticleSystem> _pee;
    engine::Vector3 _startPosition;
    bool _started = false;
    engine::Sequence _peeSequence;
};

}  // namespace game::CatInteractionService::Interactions
