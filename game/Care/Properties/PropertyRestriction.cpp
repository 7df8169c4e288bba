/*
 * Passes the restricted need, its level and the comparison rule to the field visitor.
 */
#include "game/Care/Properties/PropertyRestriction.h"

namespace game::Properties {

void PropertyRestriction::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(type));
    v(ENGINE_FIELD(level));
    v(ENGINE_FIELD(ruleType));
}

}  // namespace game::Properties
