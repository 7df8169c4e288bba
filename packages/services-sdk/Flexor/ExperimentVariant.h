#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/ExperimentVariantParameter.h"
#include "packages/services-sdk/Flexor/Parameter.h"

namespace game::OrbexSdk::Flexor {

// One arm of an experiment. A `Percentage` of 0 has no share of its own: such variants split what the
// others leave of 100 evenly.
class ExperimentVariant {
public:
    // From a variant record {"id", "name", "percentage" (number or null), "parameters"}; throws
    // engine::JsonError when it is malformed.
    explicit ExperimentVariant(const engine::JsonValue& data);
    ExperimentVariant(std::int32_t id, float percentage, std::vector<ExperimentVariantParameter> parameters);

    // For each of its parameters in order, selects a new value for the first parameter of that key;
    // keys the list does not have are ignored.
    void Apply(std::vector<Parameter>& parameters) const;

    std::int32_t Id = 0;
    std::string Name;
    float Percentage = 0;
    std::vector<ExperimentVariantParameter> Parameters;
};

}  // namespace game::OrbexSdk::Flexor
