/*
 * Hands an entry's two fields to a field visitor, need first.
 */
#include "game/Hud/Screens/PropertyToLocation.h"

namespace game::Screens {

void PropertyToLocation::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(PropertyType));
    v(ENGINE_FIELD(LocationType));
}

}  // namespace game::Screens
