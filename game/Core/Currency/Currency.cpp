/*
 * Hands both fields of a balance to a visitor by name, for generic reading or writing.
 */
#include "game/Core/Currency/Currency.h"

#include "engine/json/FieldVisitor.h"

namespace game::Core::Currency {

void Currency::OwnFields(engine::FieldVisitor& visitor) {
    visitor(ENGINE_FIELD(Type));
    visitor(ENGINE_FIELD(Amount));
}

}  // namespace game::Core::Currency
