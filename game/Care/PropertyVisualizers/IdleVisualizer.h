#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/di/Uses.h"
#include "engine/json/Fields.h"
#include "game/Care/FoodSystem/IFoodServices.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Care/Properties/IPropertyVisualizingService.h"
#include "game/Care/Properties/PropertyMinIdleConfig.h"
#include "game/Care/Properties/PropertyVisualizer.h"
#include "game/Player/Cat/PropsInteraction/IRigidbodyConnectorService.h"
#include "game/Player/GameStateService/IInteractionZoneCollector.h"

namespace engine {
class Animator;
class AnimatorOverrideController;
class RuntimeAnimatorController;
class Rigidbody;
}  // namespace engine

namespace game::CatFollowCameraService {
class CatFollowCamera;
}

namespace game::PropertyVisualizers {

// Replaces the cat's idle (and, for energy, its walk and run) with a variant showing the need and loops
// an idle action, while the need is at or below its threshold and no need of higher priority is. The
// clips are named clips of the cat's animator controller.
class IdleVisualizer
    : public engine::UsesMore<Properties::PropertyVisualizer, engine::Optional<FoodSystem::IFoodService>,
                              engine::Optional<Properties::PropertyMinIdleConfig>,
                              engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>,
                              engine::Optional<GameStateService::IInteractionZoneCollector>> {
public:
    static constexpr const char* IDLE_NAME_ANIMATION = "Idle";
    static constexpr const char* IDLE_ACTION_NAME_ANIMATION = "Idle_Bored_1";
    static constexpr const char* IDLE_ACTION_TRIGGER = "Idle_Action";
    static constexpr float IDLE_ACTION_DELAY = 0.5f;

    bool IsNewIdleController() const noexcept { return _isNewIdleController; }
    bool IsIdleActionLooping() const noexcept { return _idleActionLoop.has_value(); }
    const std::shared_ptr<const engine::RuntimeAnimatorController>& BaseController() const noexcept {
        return _baseAnimatorController;
    }
    const std::shared_ptr<engine::AnimatorOverrideController>& NewIdleController() const noexcept {
        return _newIdleAnimatorController;
    }

    void HandlePropertyLevelChanged(float newLevel, float oldLevel) override;
    // Whether this visualiser's idle shows, by its need, the higher-priority needs and the threshold.
    virtual void SetNeedIdleAnimationController();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(IdleVisualizer);

protected:
    FoodSystem::IFoodService* Food() const { return Get<engine::Optional<FoodSystem::IFoodService>>().get(); }
    Cat::PropsInteraction::IRigidbodyConnectorService* Connector() const {
        return Get<engine::Optional<Cat::PropsInteraction::IRigidbodyConnectorService>>().get();
    }

    // The override of the animator's controller with this visualiser's clips.
    virtual std::shared_ptr<engine::AnimatorOverrideController> ReplaceIdleAnimation();
    // The needs that win over this one, in priority order.
    virtual std::vector<Properties::PropertyType> GivesWayTo() const { return {}; }

    // True when a higher-priority need is at or below its threshold (the flag is then cleared).
    bool GiveWay();
    bool AtOrBelowThreshold(Properties::PropertyType type);
    void SetBaseIdleAnimationController();
    void StopIdleActionLoop();
    void SetIsNewIdleController(bool value) noexcept { _isNewIdleController = value; }
    float MinValue(Properties::PropertyType type) const;
    void SetClip(engine::AnimatorOverrideController& controller, const std::string& original,
                 const std::string& replacement) const;

private:
    void StartIdleActionLoop();
    engine::Task<> IdleActionLoop(engine::CancellationToken token);
    engine::Task<> FirePropertyUpdatedAtEndOfFrame();
    void HandleBodyConnected(engine::Rigidbody* body);
    void HandleBodyReleased(engine::Rigidbody* body, bool toInventory);
    void SetController(std::shared_ptr<const engine::RuntimeAnimatorController> controller) const;
    void SetTiredSpeed(bool tired) const;

    engine::Ref<engine::Animator> _animator;
    std::string _newIdleAnimation;
    std::string _newIdleActionAnimation;
    engine::Ref<CatFollowCameraService::CatFollowCamera> _catFollowCamera;

    std::shared_ptr<const engine::RuntimeAnimatorController> _baseAnimatorController;
    std::shared_ptr<engine::AnimatorOverrideController> _newIdleAnimatorController;
    bool _isNewIdleController = false;
    std::optional<engine::CancellationTokenSource> _idleActionLoop;
    std::vector<std::shared_ptr<engine::IDisposable>> _disposables;
    engine::EventHandle _connectedHandle;
    engine::EventHandle _releasedHandle;
};

}  // namespace game::PropertyVisualizers
