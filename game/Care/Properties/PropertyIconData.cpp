/*
 * Passes an icon entry's need type, sprite and colour to the field visitor.
 */
#include "game/Care/Properties/PropertyIconData.h"

namespace game::Properties {

void PropertyIconData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Type));
    v(ENGINE_FIELD(Sprite));
    v(ENGINE_FIELD(Color));
}

}  // namespace game::Properties
