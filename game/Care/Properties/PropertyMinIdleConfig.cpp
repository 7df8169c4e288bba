/*
 * Passes the idle thresholds to the field visitor: the config hands over its list, and each entry
 * its type and value.
 */
#include "game/Care/Properties/PropertyMinIdleConfig.h"

namespace game::Properties {

void PropertyMinIdleData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(propertyType));
    v(ENGINE_FIELD(value));
}

void PropertyMinIdleConfig::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(_propertyMinIdleData));
}

}  // namespace game::Properties
