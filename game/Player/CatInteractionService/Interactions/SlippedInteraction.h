#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "engine/tween/Tween.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/CameraRelated/Services/ICameraStateService.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/Cat/Services/ISpawnCatService.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"

namespace engine {
class Camera;
}

namespace game::Cat {
class Cat;
}

namespace game::CatInteractionService::Interactions {

// The cat loses its footing: whatever the player holds is let go, the camera glides to the cat and locks,
// the cat plays SLIPPED and, half a second later, the caller's fall particles burst where it lies.
class SlippedInteraction final
    : public engine::Uses<Cat::ICatAnimationService, Core::SceneEnvironment::SceneEnvironmentProvider,
                          Cat::PropsInteraction::IRigidbodyConnectorService, Cat::ISpawnCatService,
                          CameraRelated::Services::ICameraStateService>,
      public ICatAnimatedInteraction {
    ENGINE_TYPE_NAME(SlippedInteraction)

public:
    static constexpr float CAMERA_MOVE_DURATION = 0.25f;
    static constexpr float PARTICLES_DELAY = 0.5f;

    float Duration() const override { return 2.0f; }
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) override;
    void Cancel(const InteractionArguments& arguments) override;

private:
    engine::Task<> ShowParticle(InteractionArguments arguments, engine::CancellationToken token);
    engine::Task<> MoveCamera(engine::CancellationToken token);

    float _leftMotionAngle = 89.0f;
    engine::Ref<Cat::Cat> _cat;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Tween _cameraMotion;
};

}  // namespace game::CatInteractionService::Interactions
