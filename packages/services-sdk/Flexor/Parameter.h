#pragma once

#include <cstdint>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/ParameterValueByCondition.h"
#include "packages/services-sdk/Flexor/Parameters/ParameterVariant.h"

namespace game::OrbexSdk::Flexor {

// One remote key of the configuration document, with the value selected for this user.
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

    void SelectValueVariant(engine::JsonValue value) {
        SelectedVariant = Parameters::ParameterVariant(std::move(value));
    }
};

}  // namespace game::OrbexSdk::Flexor
