#pragma once

#include <cstdint>

#include "engine/json/JsonValue.h"

namespace game::OrbexSdk::Flexor {

// The value a parameter takes while one condition holds.
struct ParameterValueByCondition {
    engine::JsonValue Value;
    std::int32_t ConditionId = 0;

    // From an entry {"condition_id", "value"} of a parameter's "conditions"; throws engine::JsonError
    // when it is malformed.
    static ParameterValueByCondition FromJson(const engine::JsonValue& data);
};

}  // namespace game::OrbexSdk::Flexor
