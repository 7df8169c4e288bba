/*
 * Holds one stock pointer per item kind, with the event that announces registrations.
 */
#pragma once

#include <map>

#include "engine/core/TypeName.h"
#include "game/Monetisation/OffersSystem/Features/IOfferItemsGranter.h"

namespace game::OffersSystem::Features {

class OfferItemsGranter final : public IOfferItemsGranter {
    ENGINE_TYPE_NAME(OfferItemsGranter)

public:
    void Register(OfferItemKind kind, IOfferItemStock& stock) override;
    void Unregister(OfferItemKind kind, const IOfferItemStock& stock) override;
    IOfferItemStock* FindStock(OfferItemKind kind) const override;
    engine::Event<OfferItemKind>& StockRegistered() override { return _stockRegistered; }

private:
    // The pointers do not own their stocks, so a stock must unregister before it is destroyed. A
    // kind without an entry has no stock.
    std::map<OfferItemKind, IOfferItemStock*> _stocks;
    engine::Event<OfferItemKind> _stockRegistered;
};

}  // namespace game::OffersSystem::Features
