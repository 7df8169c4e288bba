/*
 * Holds a cat's five starting levels and maps them to JSON keys; an empty record, with every level
 * at 0, is the parser's last resort.
 */
#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Properties {

// The levels of a cat that was never saved (remote "initialPropertyData").
struct InitialPropertyData {
    ENGINE_TYPE_NAME(InitialPropertyData)
    float MoodPropertyValue = 0;
    float EnergyPropertyValue = 0;
    float ToiletPropertyValue = 0;
    float WashingPropertyValue = 0;
    float SatietyPropertyValue = 0;

    // The strings are the keys in the configuration, so a member can be renamed freely but its
    // string cannot.
    void Fields(engine::FieldVisitor& v) {
        v("MoodPropertyValue", MoodPropertyValue);
        v("EnergyPropertyValue", EnergyPropertyValue);
        v("ToiletPropertyValue", ToiletPropertyValue);
        v("WashingPropertyValue", WashingPropertyValue);
        v("SatietyPropertyValue", SatietyPropertyValue);
    }
};

}  // namespace game::Properties
