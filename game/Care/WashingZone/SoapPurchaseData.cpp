/*
 * Hands a price record's kind, currency flag and amount to the field visitor.
 */
#include "game/Care/WashingZone/SoapPurchaseData.h"

namespace game::WashingZone {

void SoapPurchaseData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(Type));
    v(ENGINE_FIELD(Soft));
    v(ENGINE_FIELD(Amount));
}

}  // namespace game::WashingZone
