/*
 * Queues the subscription modal, using the subscription service's open mark to keep a second one
 * from being queued, and looks up the sub-variant set for a placement.
 */
#include "game/Monetisation/OffersSystem/Presenters/SubscriptionOfferPresenter.h"

#include "engine/core/Log.h"
#include "game/Monetisation/OffersSystem/Subscription/SubscriptionModal.h"

namespace game::OffersSystem::Presenters {

std::optional<engine::Task<bool>> SubscriptionOfferPresenter::Present(const Placement& placement) {
    auto subscription = Get<ISubscriptionService>();
    // The mark is raised below before the modal is queued and lowered in AwaitAnswer, so a Present
    // call in between gets an empty result.
    if (subscription->SubscriptionStateObservable().Value() ||
        subscription->IsOpenedSubscriptionPopUp().Value()) {
        return std::nullopt;
    }
    subscription->SetOpenSubscriptionPopUp(true);
    engine::Log::Info("Offers: subscription open mark set");
    auto& modal = Get<OffersQueue>()->Enqueue<Subscription::SubscriptionModal>(
        Subscription::SubscriptionModal::BindPlacement(placement.OfferPlacement));
    return AwaitAnswer(modal.GetAwaiter());
}

engine::Task<bool> SubscriptionOfferPresenter::AwaitAnswer(engine::Task<bool> answer) {
    bool bought = false;
    try {
        bought = co_await answer;
    } catch (...) {
        // A mark left set after a failure would make later Present calls refuse, so it is lowered
        // before the exception goes on.
        Get<ISubscriptionService>()->SetOpenSubscriptionPopUp(false);
        throw;
    }
    Get<ISubscriptionService>()->SetOpenSubscriptionPopUp(false);
    engine::Log::Info("Offers: subscription open mark cleared");
    co_return bought;
}

std::optional<std::string> SubscriptionOfferPresenter::GetVariantForPlacement(
    const Placement& placement) const {
    if (const auto& service = Get<engine::Optional<OfferPresentingService>>()) {
        for (const auto& entry : service->PlacementSubVariants()) {
            // The first matching entry wins if a placement is listed twice. A null service ends in
            // the same empty result as no match.
            if (entry.Placement == placement.OfferPlacement) {
                return entry.SubVariant;
            }
        }
    }
    return std::nullopt;
}

}  // namespace game::OffersSystem::Presenters
