#pragma once

#include <optional>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/di/Uses.h"
#include "game/Data/ISubscriptionService.h"
#include "game/Monetisation/OffersSystem/IOfferPresenter.h"
#include "game/Monetisation/OffersSystem/OfferPresentingService.h"
#include "game/Monetisation/OffersSystem/Presenters/MegaPackOfferPresenter.h"

namespace game::OffersSystem::Presenters {

// "Subscription": the subscription modal while the player is not subscribed and no subscription modal is
// open. The open mark is set while the modal is up and cleared when it answers.
class SubscriptionOfferPresenter final
    : public engine::Uses<engine::Optional<OfferPresentingService>, ISubscriptionService, OffersQueue>,
      public IAwaitableOfferPresenter {
    ENGINE_TYPE_NAME(SubscriptionOfferPresenter)

public:
    const std::string& PresenterID() const override { return _id; }
    std::optional<engine::Task<bool>> Present(const Placement& placement) override;
    // The remote sub-variant of the placement; empty without one.
    std::optional<std::string> GetVariantForPlacement(const Placement& placement) const;

private:
    engine::Task<bool> AwaitAnswer(engine::Task<bool> answer);

    std::string _id = "Subscription";
};

}  // namespace game::OffersSystem::Presenters
