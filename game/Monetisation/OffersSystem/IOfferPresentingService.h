#pragma once

#include "engine/async/Task.h"
#include "game/Monetisation/OffersSystem/Placement.h"

namespace game::OffersSystem {

// Presents offers at placements.
class IOfferPresentingService {
public:
    virtual ~IOfferPresentingService() = default;
    // Starts the presenters on their own; the caller gets nothing to await.
    virtual void Bootstrap() = 0;
    // Asks the offer rules whether to present an offer at `placement` and presents it; true when one was
    // presented.
    virtual engine::Task<bool> ShowOfferAt(Placement placement) = 0;
};

}  // namespace game::OffersSystem
