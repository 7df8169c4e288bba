#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Data/PropertyType.h"

namespace game::Properties {

// One need change; Impact is a percentage of the range (per second in "sleepBySecondImpact").
struct PropertyModificationData {
    ENGINE_TYPE_NAME(PropertyModificationData)
    Properties::PropertyType PropertyType = Properties::PropertyType::Mood;
    float Impact = 0;

    ENGINE_FIELDS(PropertyModificationData);
};

}  // namespace game::Properties
