/*
 * Exposes the five starting levels by field name; hygiene has none, being computed from toilet and
 * washing.
 */
#include "game/Care/Properties/InitialPropertyData.h"

namespace game::Properties {

void InitialPropertyData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(MoodPropertyValue));
    v(ENGINE_FIELD(EnergyPropertyValue));
    v(ENGINE_FIELD(ToiletPropertyValue));
    v(ENGINE_FIELD(WashingPropertyValue));
    v(ENGINE_FIELD(SatietyPropertyValue));
}

}  // namespace game::Properties
