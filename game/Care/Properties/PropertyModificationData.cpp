/*
 * Passes the affected need and the size of its change to the field visitor.
 */
#include "game/Care/Properties/PropertyModificationData.h"

namespace game::Properties {

void PropertyModificationData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(PropertyType));
    v(ENGINE_FIELD(Impact));
}

}  // namespace game::Properties
