#pragma once

#include <vector>

#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Flexor/Condition.h"
#include "packages/services-sdk/Flexor/FitContext.h"
#include "packages/services-sdk/Flexor/Parameter.h"

namespace game::OrbexSdk::Flexor {

// Selects, for every parameter, the value of the first condition (highest priority first; of equal
// priorities the later in the document first) that the parameter has a value for and that fits.
class ConditionsResolver {
public:
    // From the "conditions" array; throws engine::JsonError when a record is malformed.
    explicit ConditionsResolver(const engine::JsonValue& conditionsData);

    void ResolveConditions(std::vector<Parameter>& parameters, const FitContext& context) const;

    // In the order they are tried.
    const std::vector<Condition>& Conditions() const { return _conditions; }

private:
    std::vector<Condition> _conditions;
};

}  // namespace game::OrbexSdk::Flexor
