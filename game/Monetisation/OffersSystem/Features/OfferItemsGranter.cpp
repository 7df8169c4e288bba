/*
 * Keeps the latest registered stock of each kind and tells listeners about each registration.
 */
#include "game/Monetisation/OffersSystem/Features/OfferItemsGranter.h"

namespace game::OffersSystem::Features {

void OfferItemsGranter::Register(OfferItemKind kind, IOfferItemStock& stock) {
    _stocks[kind] = &stock;
    // Raised after the store, so a handler calling FindStock already gets the new stock.
    _stockRegistered.Raise(kind);
}

void OfferItemsGranter::Unregister(OfferItemKind kind, const IOfferItemStock& stock) {
    const auto found = _stocks.find(kind);
    // Comparing addresses keeps a departing stock from removing its successor.
    if (found != _stocks.end() && found->second == &stock) {
        _stocks.erase(found);
    }
}

IOfferItemStock* OfferItemsGranter::FindStock(OfferItemKind kind) const {
    const auto found = _stocks.find(kind);
    return found == _stocks.end() ? nullptr : found->second;
}

}  // namespace game::OffersSystem::Features
