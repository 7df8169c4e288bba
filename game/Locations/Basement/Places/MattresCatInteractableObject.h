#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/Event.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Optional.h"
#include "engine/math/Vector3.h"
#include "game/Care/Properties/IPropertiesProvider.h"
#include "game/Care/Properties/IPropertiesService.h"
#include "game/Core/Services/Ads/IAdsService.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Core/Services/Timers/ITimersService.h"
#include "game/Data/ICurrencyService.h"
#include "game/Data/ISubscriptionService.h"
#include "game/Hud/UI/Components/HeaderComponent/Header.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/Monetisation/OffersSystem/ShopService.h"
#include "game/Player/CameraRelated/Services/IZoomCameraService.h"
#include "game/Player/CatInteractionService/ICatInteractionService.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"
#include "game/World/CatInteractableObjectsBase/IRestrictedPlace.h"
#include "game/World/CatInteractableObjectsBase/InteractionZonePlace.h"
#include "game/World/GameLocations/ILightSwitcherService.h"
#include "packages/navigation/Stack/StackNavigator.h"

namespace engine::ui {
class Button;
}

namespace game::Cat::PropsInteraction {
class ClickableObject;
}

namespace game::Props {
class PropsVisibilityChanger;
}

namespace game::Utils::Commands {
class Command;
}

namespace game::Core::Services::Timers {
class Timer;
}

namespace game::Locations::Basement {
class Rope;
}

namespace game::CatInteractableObjectsBase {

// The basement mattress: a drop or a tap lays the cat down when its needs allow sleep; the pull cord
// toggles sleep (light off, sleep modifiers, a countdown to full energy on the sleeping controls). Sleep
// ends at zero, by a skip (advert or hard currency), by the cord, or by leaving; a subscriber sleeps 2 s
// and wakes with full energy. A cat asleep when the game closed lies down asleep again next time.
//
// The handlers the visit adds to the sleeping controls' buttons are removed at its exit, and the
// subscriber's delayed wake-up belongs to the visit and the place, so neither outlives them.
class MattresCatInteractableObject final
    : public engine::UsesMore<
          CatInteractableObject, CatInteractionService::ICatInteractionService,
          CameraRelated::Services::IZoomCameraService, GameStateService::IInteractionZoneCollector,
          engine::Optional<engine::Id<Navigation::Stack::StackNavigator,
                                      Core::NavigatorUtils::NavigatorsID::GameScreensHorizontal>>,
          engine::Optional<Core::Services::Ads::IAdsService>,
          engine::Optional<OffersSystem::ISubscriptionService>, engine::Optional<OffersSystem::ShopService>,
          Core::Currency::ICurrencyService, Core::Services::RemoteConfig::IRemoteConfigService,
          Core::Services::Timers::ITimersService, Core::Services::Saving::ISavingService,
          Properties::IPropertiesProvider, engine::Optional<Properties::IPropertiesService>,
          engine::DiContainer, engine::Optional<GameLocations::ILightSwitcherService>,
          engine::Optional<UI::Components::HeaderComponent::Header>>,
      public InteractionZonePlace,
      public IRestrictedPlace {
    ENGINE_COMPONENT(MattresCatInteractableObject)

public:
    static constexpr const char* ENTRY_POINT =
        "game::CatInteractableObjectsBase::MattresCatInteractableObject";
    static constexpr const char* SLEEPING_TIMER_KEY = "SLEEPING_TIMER_KEY";
    static inline const Core::Services::Saving::SaveKey<bool> IS_SLEEPING_SAVE_KEY{"IS_SLEEPING_SAVE_KEY"};
    static constexpr float SLEEPING_DURATION = 2.0f;
    static constexpr const char* BUY_TEXT_FORMAT = "Skip ({0})";
    static const engine::Vector3 CAMERA_INTERACTION_OFFSET;

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(MattresCatInteractableObject);

    Properties::ActivityType ActivityType() const override { return CatInteractableObject::ActivityType(); }
    void Exit() override;
    void Interact() override;

    // True when a sleeping restriction is not met; false when all are met or there are none. Text that does
    // not decode counts as no restriction, with an error log.
    bool CheckPropertiesRequirements() override;
    void HandleRewardButtonClick();
    void HandleBuyButtonClick();

    bool IsSleeping() const { return _isSleeping && _isSleeping->Item(); }
    Locations::Basement::Rope* GetRope() const { return _rope.Get(); }
    // The countdown text for a number of whole seconds.
    static std::string TimerText(std::int64_t seconds);

private:
    engine::Task<> StartAsync();
    engine::Task<> InteractAsync();
    void OnClick();
    void EntryAction();
    void ExitAction();
    void InitialSleep(bool isSubscribed);
    void ToggleSleep(bool isSubscribed);
    void FallAsleep(bool isSubscribed);
    engine::Task<> WakeUpWithDelay(engine::CancellationToken visit);
    void WakeUp();
    void Finish(bool isSubscribed);
    void HandleTimeIsUp();
    void SetEnergyToMax();
    void EndTimer();
    void ShowSleepControls(bool asleep, bool isSubscribed);
    void RemoveButtonHandlers();
    void StopSleepParticles();
    bool OnInteractionScreen() const;
    engine::GameObject* SleepingControlsObject() const;

    engine::Ref<engine::Transform> _mattressTransform;
    engine::Ref<engine::Transform> _catContainer;
    engine::Ref<Cat::PropsInteraction::ClickableObject> _clickable;
    engine::Ref<Locations::Basement::Rope> _rope;
    engine::Ref<Props::PropsVisibilityChanger> _propsChanger;

    int _skipPrice = 50;
    std::shared_ptr<Utils::Commands::Command> _wakeUpCommand;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _isSleeping;
    std::shared_ptr<Core::Services::Timers::Timer> _timer;
    engine::EventHandle _timeIsUpHandle;
    std::shared_ptr<engine::IDisposable> _disposable;
    engine::Ref<Cat::Cat> _cat;
    // One per visit; cancelled by Exit and with the place.
    std::optional<engine::CancellationTokenSource> _visit;
    // The sleeping controls' buttons this visit added its handlers to.
    engine::Ref<engine::ui::Button> _rewardButton;
    engine::Ref<engine::ui::Button> _buyButton;
    engine::EventHandle _rewardHandle;
    engine::EventHandle _buyHandle;
    engine::EventHandle _clickHandle;
};

}  // namespace game::CatInteractableObjectsBase
