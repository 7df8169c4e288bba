/*
 * Finds the picture for a feature type by a linear scan in list order.
 */
#include "game/Monetisation/OffersSystem/OfferItemsIconProvider.h"

#include "engine/json/FieldVisitor.h"

namespace game::OffersSystem {

void FeatureIconData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(featureType));
    // Sprite is not a stored field: the installer loads it from `icon`.
    v(ENGINE_FIELD(icon));
}

std::shared_ptr<engine::Sprite> OfferItemsIconProvider::GetIcon(FeatureType featureType) const {
    for (const FeatureIconData& data : _icons) {
        if (data.featureType == featureType) {
            // The first match ends the search even when its picture is null.
            return data.Sprite;
        }
    }
    return nullptr;
}

}  // namespace game::OffersSystem
