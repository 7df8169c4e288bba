#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/CancellationTokenSource.h"
#include "engine/core/EventHandle.h"
#include "engine/core/Ref.h"
#include "engine/di/Id.h"
#include "engine/di/Uses.h"
#include "game/Core/Services/RemoteConfig/IRemoteConfigService.h"
#include "game/Core/Services/RemoteConfig/RemoteKeys.h"
#include "game/Core/Services/Saving/ISaveContainer.h"
#include "game/Core/Services/Saving/ISavingService.h"
#include "game/Core/Services/Saving/SaveKey.h"
#include "game/Core/Services/Timers/ITimersService.h"
#include "game/Hud/UI/NavigatorsID/NavigatorsID.h"
#include "game/World/BreakableObjectsService/IBreakableObjectsService.h"
#include "game/World/CatInteractableObjectsBase/CatInteractableObject.h"
#include "packages/navigation/Queue/QueueNavigator.h"

namespace engine {
class ParticleSystem;
}

namespace game::Core::Services::Timers {
class Timer;
}

namespace game::CatInteractableObjectsBase {

using ModalsNavigator = engine::Id<Navigation::Queue::QueueNavigator,
                                   Core::NavigatorUtils::NavigatorsID::GameHorizontalModalsNavigator>;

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
//
// Every ride starts a visit the same way (Interact): the roll-back check of a dropped cat, the repair
// offer when broken (declined: no visit), then the visit, which the ride enters in BeginVisit. A break
// during the visit offers the repair (OfferRepairInVisit): repaired, the ride goes on
// (RepairedInVisit); declined, the visit ends (Exit); an answer after the visit, or after the place
// went, only repairs. The visit ends at Exit (EndVisit) and with the place.
//
// A ride that is given more derives from engine::UsesMore<BreakableCatInteractableObject, ...>.
class BreakableCatInteractableObject
    : public engine::UsesMore<CatInteractableObject, Core::Services::Saving::ISavingService,
                              BreakableObjectsService::IBreakableObjectsService,
                              Core::Services::RemoteConfig::IRemoteConfigService, ModalsNavigator,
                              Core::Services::Timers::ITimersService> {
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

    // A tap on the ride: the activity check, then Interact.
    void OnClick();
    void Interact() override;
    // Leaves the visit: a ride's own exit (its zone's Exit) calls EndVisit first.
    virtual void Exit() { EndVisit(); }
    bool InVisit() const noexcept { return _visit.has_value(); }

    int UsagesPerSession() const noexcept { return _usagesPerSession; }
    int UsagesPerInteraction() const noexcept { return _usagesPerInteraction; }
    int RepairPrice() const noexcept { return _repairPrice; }
    int RepairTime() const noexcept { return _repairTime; }

    void Start() override;
    void OnDestroy() override;
    ENGINE_FIELDS(BreakableCatInteractableObject);

protected:
    BreakableServices Breakables() const {
        return {Get<Core::Services::Saving::ISavingService>(),
                Get<BreakableObjectsService::IBreakableObjectsService>(),
                Get<Core::Services::RemoteConfig::IRemoteConfigService>(), Get<ModalsNavigator>(),
                Get<Core::Services::Timers::ITimersService>()};
    }

    // Asked before the repair offer: whether this tap may lead to a visit at all.
    virtual bool CanOfferVisit() { return true; }
    // Asked after it, while no visit runs: whether the visit can begin now.
    virtual bool CanBeginVisit() { return true; }
    // Enters the visit that has just begun; the visit's routine awaits the task.
    virtual engine::Task<> BeginVisit() { return engine::Task<>::Completed(); }
    // A repair accepted during the visit.
    virtual void RepairedInVisit() {}

    engine::CancellationToken VisitToken() const;
    // Ends the running visit (its token is cancelled); false when none runs.
    bool EndVisit();
    // Offers the repair after `delay` seconds of the running visit (at once when 0); nothing without one.
    void OfferRepairInVisit(float delay);
    // The running offer of OfferRepairInVisit (tests await it).
    const engine::Task<>& RepairOffer() const noexcept { return _repairOffer; }

private:
    engine::Task<> InteractAsync();
    engine::Task<> RunRepairInVisit(engine::CancellationToken visit, float delay);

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
    // Set from the start of a visit to its end; cancelled then.
    std::optional<engine::CancellationTokenSource> _visit;
    engine::Task<> _repairOffer;
};

}  // namespace game::CatInteractableObjectsBase
