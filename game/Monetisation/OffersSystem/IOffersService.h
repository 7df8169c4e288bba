#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/rx/ReactiveProperty.h"
#include "game/Data/Offer.h"

namespace game::OffersSystem {

// The offer catalogue and the one way the game obtains an offer and grants what it contains.
class IOffersService {
public:
    virtual ~IOffersService() = default;

    virtual const std::vector<Offer>& Offers() const = 0;
    // Notified, even with an equal value, with every offer obtained by TryReceiveOffer.
    virtual engine::ReactiveProperty<Offer>& OfferReceiveObservable() = 0;
    virtual std::optional<std::string> GetPrice(const Offer& offer) const = 0;
    virtual std::optional<std::string> GetPriceByOfferId(const std::string& offerId) const = 0;
    virtual std::optional<std::string> GetPriceByProductId(const std::string& productId) const = 0;
    virtual std::optional<std::string> GetPriceByFakeProductId(const std::string& productId) const = 0;
    virtual std::optional<std::string> GetProductIdByOfferId(const std::string& offerId) const = 0;
    // The empty offer when none matches.
    virtual Offer GetOfferByProductId(const std::string& productId) const = 0;
    virtual Offer GetOfferByOfferId(const std::string& id) const = 0;
    // "" without an offer or a description.
    virtual std::string GetDescription(const std::string& id) const = 0;
    // True when the offer was obtained and its features granted.
    virtual engine::Task<bool> TryReceiveOffer(const std::string& offerId, bool forceReceive = false) = 0;
    virtual engine::Task<void> StartSubscriptionUpgradeProcess(const std::string& oldOfferId,
                                                               const std::string& newOfferId) = 0;
};

}  // namespace game::OffersSystem
