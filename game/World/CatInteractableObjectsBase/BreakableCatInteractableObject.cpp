/*
 * Runs the life of a ride that wears out. Start restores the saved broken flag, the limits and a
 * pending repair timer, so it must run before Use. Use counts and may break the ride; a repair by
 * timer or by modal goes through ClearRepairState, which clears flag, counts and timer together.
 * Visits run beside this: InteractAsync opens one by filling _visit, and EndVisit or OnDestroy
 * cancels its token. After waiting for the repair modal, the coroutines check a Ref before they
 * touch the ride again.
 */
#include "game/World/CatInteractableObjectsBase/BreakableCatInteractableObject.h"

#include <utility>

#include "engine/async/Wait.h"
#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/json/EnumNames.h"
#include "engine/json/FieldVisitor.h"
#include "engine/render/ParticleSystem.h"
#include "game/Core/Services/Timers/Timer.h"
#include "game/Hud/UI/Root/Modals/BrokenModal/BrokenModal.h"

namespace game::CatInteractableObjectsBase {

using Core::Services::RemoteConfig::RemoteKeys;

void BreakableCatInteractableObject::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_fixParticles));
}

bool BreakableCatInteractableObject::IsBroken() const {
    // Until Start has fetched the container, the ride counts as intact.
    return _isBroken && _isBroken->Item();
}

void BreakableCatInteractableObject::Start() {
    const BreakableServices services = Breakables();
    // The type's name completes the key, so rides of one type share a saved flag and different
    // types don't mix. A ride never saved starts intact.
    _isBroken =
        services.saving->GetPackage(IS_BROKEN_PREFIX_KEY.Child(engine::EnumToString(BreakableType())), false);
    // The limits, price and time are read once here; a later change of the remote values reaches
    // this ride only at its next Start.
    _usagesPerSession = services.remote->Get(UsagesPerSessionKey());
    _usagesPerInteraction = services.remote->Get(UsagesPerInteractionKey());
    _repairPrice = services.remote->Get(RepairPriceKey());
    _repairTime = services.remote->Get(RemoteKeys::RepairTime);
    const std::string timerKey = RepairTimerKey();
    // Expiry is tested first: a repair that fell due before this start is applied at once, without
    // particles, while a timer still running is only listened to again.
    if (services.timers->IsExpired(timerKey)) {
        ResetBrokenState();
    } else if (services.timers->Has(timerKey)) {
        ListenTo(services.timers->GetTimer(timerKey));
    }
    UpdateView();
}

void BreakableCatInteractableObject::Use() {
    if (IsBroken()) {
        return;
    }
    const BreakableServices services = Breakables();
    const BreakableObjectsService::BreakableObjectType type = BreakableType();
    services.breakables->IncrementUsage(type);
    const int session = services.breakables->GetSessionUsagesCount(type);
    const int interaction = services.breakables->GetInteractionUsagesCount(type);
    engine::Log::Info(engine::Format("{0}: use {1} of the visit, {2} of the run", engine::EnumToString(type),
                                     interaction, session));
    // With limits of 3 per interaction and 10 per session, the third use of a visit breaks the
    // ride (3 < 3 fails), and so does the eleventh of the session, even as the first of its visit
    // (11 <= 10 fails).
    if (interaction < _usagesPerInteraction && session <= _usagesPerSession) {
        return;
    }
    engine::Log::Info(engine::Format("{0}: broken", engine::EnumToString(type)));
    _isBroken->Item() = true;
    // The old listener goes before a timer is set up under the same key. The repair then falls due
    // _repairTime minutes from now, so 30 means half an hour; UTC keeps time zone changes out of
    // it.
    StopListening();
    const std::string timerKey = RepairTimerKey();
    ListenTo(services.timers->SetupTimer(timerKey, engine::DateTime::UtcNow().AddMinutes(_repairTime)));
    UpdateView();
}

void BreakableCatInteractableObject::ResetInteractionUsage() {
    Breakables().breakables->ResetInteractionUsage(BreakableType());
}

engine::Task<bool> BreakableCatInteractableObject::ShowModal() {
    return RunRepairOffer(engine::Ref<BreakableCatInteractableObject>(this), Breakables(), _repairPrice,
                          RepairTimerKey(), BreakableType(), _isBroken);
}

// Static and fed with its own copies, so after the answer it can clear the saved state without the
// ride. Only the listener and the view need the place itself, hence the check through self.
engine::Task<bool> BreakableCatInteractableObject::RunRepairOffer(
    engine::Ref<BreakableCatInteractableObject> self, BreakableServices services, int price,
    std::string timerKey, BreakableObjectsService::BreakableObjectType type,
    std::shared_ptr<Core::Services::Saving::ISaveContainer<bool>> flag) {
    using UI::Root::Modals::BrokenModal;
    engine::Log::Info(engine::Format("{0}: repair offered for {1}", engine::EnumToString(type), price));
    BrokenModal& modal =
        services.modals->Enqueue<BrokenModal>(BrokenModal::GetContextDecorator(price, timerKey, type));
    engine::Task<bool> answer = modal.GetAwaiter();
    const bool repaired = co_await answer;
    if (!repaired) {
        co_return false;
    }
    ClearRepairState(services, flag.get(), type, timerKey);
    if (BreakableCatInteractableObject* place = self.Get()) {
        place->StopListening();
        place->UpdateView();
    }
    co_return true;
}

void BreakableCatInteractableObject::ClearRepairState(const BreakableServices& services,
                                                      Core::Services::Saving::ISaveContainer<bool>* flag,
                                                      BreakableObjectsService::BreakableObjectType type,
                                                      const std::string& timerKey) {
    // Without a flag the counts and the timer are still cleared. Resetting both counts matters: a
    // count left at its limit would break the repaired ride again on its next use.
    if (flag) {
        flag->Item() = false;
    }
    services.breakables->ResetSessionUsage(type);
    services.breakables->ResetInteractionUsage(type);
    services.timers->RemoveTimer(timerKey);
}

// Leaves the view as it is; Start and HandleTimeIsUp both call UpdateView afterwards.
void BreakableCatInteractableObject::ResetBrokenState() {
    ClearRepairState(Breakables(), _isBroken.get(), BreakableType(), RepairTimerKey());
    StopListening();
}

void BreakableCatInteractableObject::HandleTimeIsUp() {
    engine::Log::Info(engine::Format("{0}: repaired by its timer", engine::EnumToString(BreakableType())));
    ResetBrokenState();
    UpdateView();
    if (engine::ParticleSystem* particles = _fixParticles.Get()) {
        particles->Play();
    }
}

// Drops the previous timer first, so the ride has at most one listener registered. A null timer
// leaves it listening to nothing.
void BreakableCatInteractableObject::ListenTo(std::shared_ptr<Core::Services::Timers::Timer> timer) {
    StopListening();
    _timer = std::move(timer);
    if (_timer) {
        _timeIsUp = _timer->AddOnTimeIsUpListener(this, &BreakableCatInteractableObject::HandleTimeIsUp);
    }
}

// Can be called repeatedly, with or without a timer. The handle belongs to the current timer, so
// it is removed there before the timer is released.
void BreakableCatInteractableObject::StopListening() {
    if (_timer) {
        _timer->RemoveOnTimeIsUpListener(_timeIsUp);
    }
    _timer.reset();
    _timeIsUp = {};
}

void BreakableCatInteractableObject::OnClick() {
    if (CheckPossibilityInteraction()) {
        Interact();
    }
}

void BreakableCatInteractableObject::Interact() {
    InteractAsync().Forget();
}

engine::Task<> BreakableCatInteractableObject::InteractAsync() {
    const bool allowed = co_await CheckPossibilityInteractAndCatRollback();
    if (!allowed || !CanOfferVisit()) {
        co_return;
    }
    if (IsBroken()) {
        // The ride may be destroyed while the modal is open, so its members are used again only if
        // self still finds it.
        engine::Ref<BreakableCatInteractableObject> self(this);
        const bool repaired = co_await ShowModal();
        if (!repaired || !self.Get()) {
            co_return;
        }
    }
    // Asked after the waits, since another tap may have begun a visit meanwhile; a second emplace
    // would replace the token source that visit depends on.
    if (_visit || !CanBeginVisit()) {
        co_return;
    }
    // Filled before BeginVisit, so the ride's own code can already use VisitToken and
    // OfferRepairInVisit.
    _visit.emplace();
    co_await BeginVisit();
}

engine::CancellationToken BreakableCatInteractableObject::VisitToken() const {
    // Outside a visit this is a default token, which no EndVisit cancels.
    return _visit ? _visit->Token() : engine::CancellationToken();
}

bool BreakableCatInteractableObject::EndVisit() {
    if (!_visit) {
        return false;
    }
    // The source is taken out and _visit emptied before Cancel, so code that runs on the
    // cancellation already sees no visit, and a nested EndVisit returns false. The reset is needed
    // because a moved-from optional still holds a value.
    std::optional<engine::CancellationTokenSource> visit = std::move(_visit);
    _visit.reset();
    visit->Cancel();
    return true;
}

void BreakableCatInteractableObject::OfferRepairInVisit(float delay) {
    if (!_visit) {
        return;
    }
    // The token is handed over now, which ties the offer to this visit even if another one has
    // begun by the time the answer comes.
    _repairOffer = RunRepairInVisit(_visit->Token(), delay);
    _repairOffer.Forget();
}

engine::Task<> BreakableCatInteractableObject::RunRepairInVisit(engine::CancellationToken visit,
                                                                float delay) {
    if (delay > 0.0f) {
        // The wait ends with the visit and with the place.
        engine::CancellationTokenSource wait =
            engine::CancellationTokenSource::CreateLinked({visit, DestroyToken()});
        // NoThrow turns a cancelled wait into a status, so a visit that ends during the delay ends
        // the routine quietly, with no modal shown.
        const engine::WaitStatus waited = co_await engine::Delay(delay, wait.Token()).NoThrow();
        if (waited != engine::WaitStatus::Completed) {
            co_return;
        }
    }
    engine::Ref<BreakableCatInteractableObject> self(this);
    const bool repaired = co_await ShowModal();
    BreakableCatInteractableObject* place = self.Get();
    // ShowModal has already applied an accepted repair. If the visit has ended meanwhile, neither
    // RepairedInVisit nor Exit may follow, as they could act on a later visit.
    if (!place || visit.IsCancellationRequested() || place->DestroyToken().IsCancellationRequested()) {
        co_return;
    }
    if (repaired) {
        place->RepairedInVisit();
    } else {
        place->Exit();
    }
}

void BreakableCatInteractableObject::OnDestroy() {
    if (_visit) {
        _visit->Cancel();
    }
    // The timer is shared and can outlive the ride, so the listener is removed before the base
    // class tears down; otherwise it could call into a destroyed object.
    StopListening();
    CatInteractableObject::OnDestroy();
}

}  // namespace game::CatInteractableObjectsBase
