#pragma once

#include "engine/core/TypeName.h"
#include "engine/json/FieldVisitor.h"
#include "game/Care/Properties/RestrictionRuleType.h"
#include "game/Data/PropertyType.h"

namespace game::Properties {

// A need-level condition (remote JSON): `level` is a percentage of the need's range.
struct PropertyRestriction {
    ENGINE_TYPE_NAME(PropertyRestriction)
    PropertyType type = PropertyType::Mood;
    float level = 0;
    RestrictionRuleType ruleType = RestrictionRuleType::Less;

    ENGINE_FIELDS(PropertyRestriction);
};

}  // namespace game::Properties
