/*
 * Lists the looks' configured fields for the field visitor and finds the entry for a feature type.
 * Loaded sprites and the loaded template are not among the listed fields.
 */
#include "game/Hud/UI/Root/Screens/ShopScreen/ShopSettings.h"

#include "engine/json/FieldVisitor.h"

namespace game::UI::Root::Screens {

void ShopSettingsByTabType::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_featureType));
    v(ENGINE_FIELD(_itemIcons));
    v(ENGINE_FIELD(_priceIcon));
    v(ENGINE_FIELD(_buttonSprite));
    v(ENGINE_FIELD(_usePriceIcon));
}

void ShopSettings::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_shopItem));
    v(ENGINE_FIELD(_tabsSettings));
}

const ShopSettingsByTabType* ShopSettings::For(OffersSystem::FeatureType type) const {
    for (const ShopSettingsByTabType& settings : _tabsSettings) {
        if (settings._featureType == type) {
            // Points into _tabsSettings, so it is valid only while that vector is unchanged.
            return &settings;
        }
    }
    return nullptr;
}

}  // namespace game::UI::Root::Screens
