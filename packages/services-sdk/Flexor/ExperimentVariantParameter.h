#pragma once

#include <string>

#include "engine/json/JsonValue.h"

namespace game::OrbexSdk::Flexor {

// What a variant does to one parameter: select `Value`, or the parameter's own default value.
struct ExperimentVariantParameter {
    std::string Key;
    engine::JsonValue Value;
    bool UseDefaultValue = false;

    // From a variant-parameter record {"key", "value", "use_default_value"}; throws engine::JsonError
    // when it is malformed.
    static ExperimentVariantParameter FromJson(const engine::JsonValue& data);
};

}  // namespace game::OrbexSdk::Flexor
