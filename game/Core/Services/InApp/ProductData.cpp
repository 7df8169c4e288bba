/*
 * Passes the fields of a catalogue entry to a visitor under their own names.
 */
#include "game/Core/Services/InApp/ProductData.h"

namespace game::Core::Services::InApp {

void ProductData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(id));
    v(ENGINE_FIELD(type));
    v(ENGINE_FIELD(estimatedPriceString));
}

}  // namespace game::Core::Services::InApp
