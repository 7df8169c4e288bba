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

    ENGINE_FIELDS(InitialPropertyData);
};

}  // namespace game::Properties
