#pragma once

#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "game/Monetisation/OffersSystem/Placement.h"

namespace game::OffersSystem {

// Turns one offer type of a presenting cascade into a modal.
class IAwaitableOfferPresenter {
public:
    virtual ~IAwaitableOfferPresenter() = default;
    // The offer type it presents ("MegaPack", "Subscription").
    virtual const std::string& PresenterID() const = 0;
    // Queues the modal and gives its answer (true when the offer was bought; OfferNotShown when the modal
    // could not show); empty when the offer does not apply to the player and nothing is shown.
    virtual std::optional<engine::Task<bool>> Present(const Placement& placement) = 0;
};

}  // namespace game::OffersSystem
