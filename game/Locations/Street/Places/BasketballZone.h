#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/TemplateName.h"
#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/di/Optional.h"
#include "engine/rx/Disposable.h"
#include "engine/tween/Tween.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Core/Services/Audio/IAudioService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Locations/Street/IBasketballService.h"
#include "game/Monetisation/ObjectiveRewardSystem/IRewardService.h"
#include "game/Player/CameraRelated/Services/IGameCameraScrollerService.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/World/CatInteractableObjectsBase/BreakableCatInteractableObject.h"
#include "game/World/CatInteractableObjectsBase/InteractionZonePlace.h"

namespace engine {
class Animator;
class Collider;
class DiContainer;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Locations::Street {
class BasketballBall;
}

namespace game::CatInteractableObjectsBase {

// The street's basketball hoop: a ride whose baskets are its uses. The tenth basket of a visit drops a
// prize box in (unless the objective rests) and ends the visit; leaving after a throw raises mood.
class BasketballZone final
    : public engine::UsesMore<BreakableCatInteractableObject, CameraRelated::Services::IZoomCameraService,
                              GameStateService::IInteractionZoneCollector,
                              engine::Optional<engine::DiContainer>, Properties::IPropertiesProvider,
                              engine::Optional<Core::Services::Audio::IAudioService>,
                              engine::Optional<Locations::Street::IBasketballService>,
                              CameraRelated::Services::IGameCameraScrollerService,
                              engine::Optional<ObjectiveRewardSystem::IRewardService>>,
      public InteractionZonePlace {
    ENGINE_COMPONENT(BasketballZone)

public:
    static constexpr const char* ENTRY_POINT = "game::CatInteractableObjectsBase::BasketballZone";
    static constexpr const char* NET_INTERACT_CLIP_ID = "NetSwish";
    static inline const Core::Services::Saving::SaveKey<bool> PRIZE_PREFS_KEY{"PlayerGotPrizeFromBasketball"};
    static inline const Core::Services::Saving::SaveKey<bool> PRIZE_OPEN_PREFS_KEY{
        "PlayerOpenPrizeFromBasketball"};
    static constexpr float MOOD_DIFF = 0.1f;
    static constexpr int PRIZE_BASKETS = 10;
    static constexpr std::array<int, 5> _rotations{-20, -15, 0, -10, 8};

    BreakableObjectsService::BreakableObjectType BreakableType() const override {
        return BreakableObjectsService::BreakableObjectType::Basketball;
    }
    const LimitKey& UsagesPerSessionKey() const override;
    const LimitKey& UsagesPerInteractionKey() const override;
    const LimitKey& RepairPriceKey() const override;
    std::string RepairTimerKey() const override { return "basketballRepairTimer"; }
    void UpdateView() override;

    Properties::ActivityType ActivityType() const override { return CatInteractableObject::ActivityType(); }
    void Exit() override;

    // A new basket: counted at once, the hoop turns and the prize check follow 500 ms later.
    engine::Task<> Count();
    // The next turn's index, never the last one.
    int NextRotationIndex();
    int Counter() const noexcept { return _counter; }
    Locations::Street::BasketballBall* Ball() const;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(BasketballZone);

protected:
    // Needs the scene's ball state, and no visit running.
    bool CanOfferVisit() override;
    // Zooms in, brings the ball and switches the hoop on.
    engine::Task<> BeginVisit() override;
    void RepairedInVisit() override;

private:
    // A basket of the visit is a use; a break switches the hoop off and offers the repair 2 s later.
    void HandleUsage();
    engine::Task<> SpawnBall();
    engine::Task<> ShowBrokenRing();
    void SetCounter(int value);
    void SpawnPrize();
    void CreateBox(engine::GameObject* drawn, bool instantiate);
    void HandleCountEnter(engine::Collider& other);
    // The scene's shared ball state and prize draws; a scene without them (a test) plays no hoop.
    Locations::Street::IBasketballService* Basketball() const;
    ObjectiveRewardSystem::IRewardService* Rewards() const;

    engine::Ref<engine::Transform> _cameraPoint;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickableObject;
    engine::Ref<engine::Transform> _ballSpawnPoint;
    engine::Ref<Locations::Street::BasketballBall> _ball;
    engine::TemplateName _ballTemplate;
    engine::Ref<engine::Collider> _countCollider;
    engine::Ref<engine::ui::Text> _countText;
    engine::Ref<engine::Transform> _hoop;
    engine::Ref<engine::Transform> _prizePoint;
    engine::TemplateName _prizeBoxTemplate;
    engine::TemplateName _giftTemplate;
    engine::Ref<engine::ParticleSystem> _confetti;
    engine::Ref<engine::ParticleSystem> _successShot;
    engine::Ref<engine::Animator> _netAnimator;
    engine::Ref<engine::Collider> _zoneCollider;
    engine::Ref<engine::Transform> _ringNormal;
    engine::Ref<engine::Rigidbody> _ringBroken;
    engine::Ref<engine::Transform> _netBroken;
    engine::LayerMask _disableBoxLayerMask;

    int _counter = 0;
    int _lastRotationIndex = 2;
    std::vector<engine::Ref<engine::GameObject>> _hidden;
    engine::Tween _moveBallTween;
    engine::Tween _spawnTween;
    engine::Tween _hoopTween;
    engine::Tween _netBrokenTween;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _playerGotPrize;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _playerOpenPrize;
    engine::EventHandle _clickHandle;
    engine::EventHandle _countHandle;
    std::shared_ptr<engine::IDisposable> _spawnSubscription;
};

}  // namespace game::CatInteractableObjectsBase
