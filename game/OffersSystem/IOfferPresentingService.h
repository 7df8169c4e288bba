#pragma once

namespace game::OffersSystem {

// Presents offers at placements.
class IOfferPresentingService {
public:
    virtual ~IOfferPresentingService() = default;
    // Starts the presenters on their own; the caller gets nothing to await.
    virtual void Bootstrap() = 0;
};

}  // namespace game::OffersSystem
