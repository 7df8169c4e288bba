/*
 * Adds this stock to the offers' granter on start and removes it on disposal, under the same item
 * kind. Where no granter is bound, both steps do nothing.
 */
#include "game/Monetisation/Customization/CustomizationOfferStock.h"

namespace game::Customization {

using OffersSystem::Features::IOfferItemsGranter;
using OffersSystem::Features::OfferItemKind;

void CustomizationOfferStock::Initialize() {
    if (const auto& granter = Get<engine::Optional<IOfferItemsGranter>>()) {
        granter->Register(OfferItemKind::CustomizationItem, *this);
    }
}

void CustomizationOfferStock::Dispose() {
    if (const auto& granter = Get<engine::Optional<IOfferItemsGranter>>()) {
        granter->Unregister(OfferItemKind::CustomizationItem, *this);
    }
}

}  // namespace game::Customization
