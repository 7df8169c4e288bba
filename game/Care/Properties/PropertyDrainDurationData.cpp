/*
 * Passes the five drain durations to the field visitor one by one; a duration left out here would
 * not reach it.
 */
#include "game/Care/Properties/PropertyDrainDurationData.h"

namespace game::Properties {

void PropertyDrainDurationData::OwnFields(engine::FieldVisitor& v) {
    v(ENGINE_FIELD(MoodFullDrainDuration));
    v(ENGINE_FIELD(SatietyFullDrainDuration));
    v(ENGINE_FIELD(ToiletFullDrainDuration));
    v(ENGINE_FIELD(WashingFullDrainDuration));
    v(ENGINE_FIELD(EnergyFullDrainDuration));
}

}  // namespace game::Properties
