/*
 * Names the members the field visitor sees at each level of the catalogue, from the config through
 * its slots to their items; a member not listed here is not filled from the JSON.
 */
#include "game/Monetisation/Customization/CustomizationItemConfig.h"

namespace game::Customization {

void CustomizationItemData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(itemType));
    v(ENGINE_FIELD(sprite));
    v(ENGINE_FIELD(customizationAccessType));
    v(ENGINE_FIELD(CustomizationHeaderType));
    v(ENGINE_FIELD(price));
}

void CustomizationItemModel::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(customizationType));
    v(ENGINE_FIELD(customizationItemsData));
}

void CustomizationItemConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(CustomizationItemModel));
}

}  // namespace game::Customization
