/*
 * Registers the stock with the offers' granter on Initialize and takes it out again on Dispose;
 * without a bound granter both do nothing.
 */
#include "game/Care/FoodSystem/FoodOfferStock.h"

namespace game::FoodSystem {

using OffersSystem::Features::IOfferItemsGranter;
using OffersSystem::Features::OfferItemKind;

void FoodOfferStock::Initialize() {
    if (const auto& granter = Get<engine::Optional<IOfferItemsGranter>>()) {
        granter->Register(OfferItemKind::Food, *this);
    }
}

void FoodOfferStock::Dispose() {
    if (const auto& granter = Get<engine::Optional<IOfferItemsGranter>>()) {
        granter->Unregister(OfferItemKind::Food, *this);
    }
}

}  // namespace game::FoodSystem
