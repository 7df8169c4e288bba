#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Uses.h"
#include "engine/tween/Sequence.h"
#include "game/Core/SceneEnvironment/SceneEnvironmentProvider.h"
#include "game/Player/Cat/Services/ICatAnimationService.h"
#include "game/Player/CatInteractionService/ICatAnimatedInteraction.h"
#include "game/Player/InputRelated/IInputStateService.h"
#include "game/World/GameLocations/IPathService.h"
#include "game/World/GameLocations/IWindowStateService.h"

namespace engine {
class Camera;
}
namespace game::Cat {
class Cat;
}

namespace game::CatInteractionService::Interactions {

// The bathroom window bursts open, the wind streams in and pushes the cat 8 units to the left along the
// location path, the camera following; then the window shuts and the cat stands shocked. The animation
// block flag turning on during the push stops it where it stands.
class WindowInteraction final
    : public engine::Uses<Cat::ICatAnimationService, GameLocations::IWindowStateService,
                          InputRelated::IInputStateService, GameLocations::IPathService,
                          Core::SceneEnvironment::SceneEnvironmentProvider>,
      public ICatAnimatedInteraction {
    ENGINE_TYPE_NAME(WindowInteraction)

public:
    static constexpr float OPEN_ANGLE = 110.0f;
    static constexpr float OPEN_DURATION = 0.4f;
    static constexpr float MOVE_DISTANCE = 8.0f;
    static constexpr float MOVE_DURATION = 1.5f;
    static constexpr float SHOCK_DURATION = 1.5f;
    static constexpr float ARRIVAL_DISTANCE = 0.1f;

    ~WindowInteraction() override;

    float Duration() const override { return 0.0f; }
    engine::Task<> Start(const InteractionArguments& arguments, engine::CancellationToken token) override;
    engine::Task<> Finish(const InteractionArguments& arguments, engine::CancellationToken token) override;
    void Cancel(const InteractionArguments& arguments) override;

private:
    void ReleaseCheck();
    void ReleaseBlockWatch();

    engine::Sequence _sequence;
    engine::Ref<Cat::Cat> _cat;
    engine::Ref<engine::Camera> _camera;
    std::shared_ptr<engine::IDisposable> _disposable;
    std::shared_ptr<engine::IDisposable> _catDistanceDisposable;
    bool _blockSeen = false;
};

}  // namespace game::CatInteractionService::Interactions
