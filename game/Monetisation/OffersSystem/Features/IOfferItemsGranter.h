#pragma once

#include "engine/core/Event.h"
#include "game/Monetisation/OffersSystem/Features/IOfferItemStock.h"

namespace game::OffersSystem::Features {

// Where the item stocks of the running game scene are found by the project's offers. A stock registers
// when its scene comes up and unregisters when it goes; an item feature finds no stock before that.
class IOfferItemsGranter {
public:
    virtual ~IOfferItemsGranter() = default;
    // The stock replaces any earlier one of its kind.
    virtual void Register(OfferItemKind kind, IOfferItemStock& stock) = 0;
    // Nothing when another stock has taken the kind since.
    virtual void Unregister(OfferItemKind kind, const IOfferItemStock& stock) = 0;
    // Null while no stock of the kind is registered.
    virtual IOfferItemStock* FindStock(OfferItemKind kind) const = 0;
    // Raised after a stock registers, with its kind.
    virtual engine::Event<OfferItemKind>& StockRegistered() = 0;
};

}  // namespace game::OffersSystem::Features
