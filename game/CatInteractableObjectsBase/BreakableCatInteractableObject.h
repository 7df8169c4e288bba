#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Uses.h"
#include "game/BreakableObjectsService/IBreakableObjectsService.h"
#include "game/CatInteractableObjectsBase/CatInteractableObject.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Core/Services/Timers/ITimersService.h"
#include "game/UI/NavigatorsID/NavigatorsID.h"
#include "packages/navigation/Queue/QueueNavigator.h"

namespace engine {
class ParticleSystem;
}

namespace game::Core::Services::Timers {
class Timer;
}

namespace game::CatInteractableObjectsBase {

// The services of a ride that wears out.
struct BreakableServices {
    std::shared_ptr<Core::Services::Saving::ISavingService> saving;
    std::shared_ptr<BreakableObjectsService::IBreakableObjectsService> breakables;
    std::shared_ptr<Core::Services::RemoteConfig::IRemoteConfigService> remote;
    std::shared_ptr<Navigation::Queue::QueueNavigator> modals;
    std::shared_ptr<Core::Services::Timers::ITimersService> timers;
};

// A ride that counts its uses and breaks at its remote limits (the interaction count at equality, the
// run's count when exceeded). Broken is saved; the repair comes from the repair timer (also while the
// game is closed), from the broken modal, or from a start after the stored expiry.
class BreakableCatInteractableObject : public CatInteractableObject {
public:
    static inline const Core::Services::Saving::SaveKey<bool> IS_BROKEN_PREFIX_KEY{"IS_BROKEN_PREFIX_KEY/"};
    static constexpr const char* REPAIR_TIME_KEY = "repairTime";

    using LimitKey = Core::Services::RemoteConfig::RemoteKey<int>;

    virtual BreakableObjectsService::BreakableObjectType BreakableType() const = 0;
    virtual const LimitKey& UsagesPerSessionKey() const = 0;
    virtual const LimitKey& UsagesPerInteractionKey() const = 0;
    virtual const LimitKey& RepairPriceKey() const = 0;
    // The name of the ride's timer in the timers service.
    virtual std::string RepairTimerKey() const = 0;
    // Shows the intact or the broken view.
    virtual void UpdateView() {}

    bool IsBroken() const;
    // Counts one use; breaks the ride when a limit is passed. A broken ride counts nothing.
    void Use();
    // Offers the repair; true when the ride was repaired. The repair is applied also when the place has
    // gone meanwhile (it then only repairs the saved state).
    engine::Task<bool> ShowModal();
    void ResetInteractionUsage();

    int UsagesPerSession() const noexcept { return _usagesPerSession; }
    int UsagesPerInteraction() const noexcept { return _usagesPerInteraction; }
    int RepairPrice() const noexcept { return _repairPrice; }
    int RepairTime() const noexcept { return _repairTime; }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(BreakableCatInteractableObject);

protected:
    virtual BreakableServices Breakables() const = 0;

private:
    static engine::Task<bool> RunRepairOffer(
        engine::Ref<BreakableCatInteractableObject> self, BreakableServices services, int price,
        std::string timerKey, BreakableObjectsService::BreakableObjectType type,
        std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> flag);
    static void ClearRepairState(const BreakableServices& services,
                                 Core::Services::Saving::ISaveContainer<bool>* flag,
                                 BreakableObjectsService::BreakableObjectType type,
                                 const std::string& timerKey);
    void ResetBrokenState();
    void HandleTimeIsUp();
    void ListenTo(std::shared_ptr<Core::Services::Timers::Timer> timer);
    void StopListening();

    engine::Ref<engine::ParticleSystem> _fixParticles;
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> _isBroken;
    int _usagesPerSession = 0;
    int _usagesPerInteraction = 0;
    int _repairPrice = 0;
    int _repairTime = 0;
    std::shared_ptr<Core::Services::Timers::Timer> _timer;
    engine::EventHandle _timeIsUp;
};

using ModalsNavigator = engine::Id<Navigation::Queue::QueueNavigator,
                                   Core::NavigatorUtils::NavigatorsID::GameHorizontalModalsNavigator>;

// A ride with its dependencies: those of every place and every ride first, then the ride's own.
template <class... D>
class BreakablePlace : public engine::Uses<Properties::IPropertyActivityService, Cat::ICatAnimationService,
                                           Cat::ISpawnCatService, Core::Services::Saving::ISavingService,
                                           BreakableObjectsService::IBreakableObjectsService,
                                           Core::Services::RemoteConfig::IRemoteConfigService,
                                           ModalsNavigator, Core::Services::Timers::ITimersService, D...>,
                       public BreakableCatInteractableObject {
protected:
    Properties::IPropertyActivityService& ActivityService() const override {
        return *this->template Get<Properties::IPropertyActivityService>();
    }
    Cat::ICatAnimationService& CatAnimations() const override {
        return *this->template Get<Cat::ICatAnimationService>();
    }
    Cat::ISpawnCatService& SpawnCat() const override { return *this->template Get<Cat::ISpawnCatService>(); }
    BreakableServices Breakables() const override {
        return {this->template Get<Core::Services::Saving::ISavingService>(),
                this->template Get<BreakableObjectsService::IBreakableObjectsService>(),
                this->template Get<Core::Services::RemoteConfig::IRemoteConfigService>(),
                this->template Get<ModalsNavigator>(),
                this->template Get<Core::Services::Timers::ITimersService>()};
    }
};

}  // namespace game::CatInteractableObjectsBase
