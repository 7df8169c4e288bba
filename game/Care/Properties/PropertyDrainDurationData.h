#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"

namespace game::Properties {

// Minutes in which each need would drain from 1 to 0 (remote "propertyDrainDurationData" and
// "vipPropertyDrainDurationData").
struct PropertyDrainDurationData {
    ENGINE_TYPE_NAME(PropertyDrainDurationData)
    float MoodFullDrainDuration = 0;
    float SatietyFullDrainDuration = 0;
    float ToiletFullDrainDuration = 0;
    float WashingFullDrainDuration = 0;
    float EnergyFullDrainDuration = 0;

    ENGINE_FIELDS(PropertyDrainDurationData);
};

}  // namespace game::Properties
