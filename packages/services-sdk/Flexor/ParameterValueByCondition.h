#pragma once

#include <cstdint>

#include "engine/json/JsonValue.h"

namespace game::OrbexSdk::Flexor {

// The value a parameter takes while one condition holds.
struct ParameterValueByCondition {
    engine::JsonValue Value;
    std::int32_t ConditionId = 0;
};

}  // namespace game::OrbexSdk::Flexor
