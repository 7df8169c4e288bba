#pragma once

#include <cstdint>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/ParameterValueByCondition.h"
#include "packages/services-sdk/Flexor/Parameters/ParameterVariant.h"

namespace game::OrbexSdk::Flexor {

// One remote key of the configuration document, with the value selected for this user (at first its
// default value).
struct Parameter {
    std::int32_t Id = 0;
    std::string Key;
    engine::JsonValue DefaultValue;
    std::string Description;
    tsl::ordered_map<std::int32_t, ParameterValueByCondition> ValuesByConditions;
    Parameters::ParameterVariant SelectedVariant;

    Parameter() = default;
    Parameter(std::int32_t id, std::string key, engine::JsonValue defaultValue, std::string description = {})
        : Id(id),
          Key(std::move(key)),
          DefaultValue(std::move(defaultValue)),
          Description(std::move(description)),
          SelectedVariant(DefaultValue) {}
    // From a parameter record {"id", "key", "value", "description" (text or null), "conditions"}; throws
    // engine::JsonError when it is malformed or names a condition twice.
    explicit Parameter(const engine::JsonValue& data);

    void SelectValueVariant(engine::JsonValue value) {
        SelectedVariant = Parameters::ParameterVariant(std::move(value));
    }
};

}  // namespace game::OrbexSdk::Flexor
