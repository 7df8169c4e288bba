/*
 * Queues the mega-pack modal for players who have not bought the pack and keeps the service's open
 * mark set while the answer is pending.
 */
#include "game/Monetisation/OffersSystem/Presenters/MegaPackOfferPresenter.h"

#include "engine/core/Log.h"
#include "game/Monetisation/OffersSystem/MegaPack/MegaPackModal.h"

namespace game::OffersSystem::Presenters {

std::optional<engine::Task<bool>> MegaPackOfferPresenter::Present(const Placement& placement) {
    auto service = Get<MegaPack::IMegaPackService>();
    // An empty result means nothing was shown, unlike a task that answers false. A buyer leaves
    // before the mark or the queue is touched.
    if (service->PurchasedMegaPack()) {
        return std::nullopt;
    }
    service->SetOpenSubscriptionPopUp(true);
    engine::Log::Info("Offers: mega-pack open mark set");
    auto& modal = Get<OffersQueue>()->Enqueue<MegaPack::MegaPackModal>(
        MegaPack::MegaPackModal::BindPlacement(placement.OfferPlacement));
    return AwaitAnswer(modal.GetAwaiter());
}

engine::Task<bool> MegaPackOfferPresenter::AwaitAnswer(engine::Task<bool> answer) {
    bool bought = false;
    try {
        bought = co_await answer;
    } catch (...) {
        // Without this a failed modal would leave the mark set; the rethrow still passes the
        // failure to whoever awaits.
        Get<MegaPack::IMegaPackService>()->SetOpenSubscriptionPopUp(false);
        throw;
    }
    Get<MegaPack::IMegaPackService>()->SetOpenSubscriptionPopUp(false);
    engine::Log::Info("Offers: mega-pack open mark cleared");
    co_return bought;
}

}  // namespace game::OffersSystem::Presenters
