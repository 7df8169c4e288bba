/*
 * Registers this stock with the offers' granter for soap items and unregisters it on Dispose.
 * Without a granter both calls do nothing.
 */
#include "game/Care/WashingZone/SoapOfferStock.h"

namespace game::WashingZone {

using OffersSystem::Features::IOfferItemsGranter;
using OffersSystem::Features::OfferItemKind;

void SoapOfferStock::Initialize() {
    if (const auto& granter = Get<engine::Optional<IOfferItemsGranter>>()) {
        granter->Register(OfferItemKind::Soap, *this);
    }
}

void SoapOfferStock::Dispose() {
    if (const auto& granter = Get<engine::Optional<IOfferItemsGranter>>()) {
        granter->Unregister(OfferItemKind::Soap, *this);
    }
}

}  // namespace game::WashingZone
