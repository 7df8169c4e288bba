#pragma once

#include "engine/json/EnumNames.h"

namespace game::Properties {

// The side on which a need-level condition fails (see CheckPropertyLevel).
enum class RestrictionRuleType { Less = 0, Greater = 1 };
ENGINE_ENUM_NAMES(RestrictionRuleType, Less, Greater);

}  // namespace game::Properties
