#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "packages/services-sdk/Flexor/Parameter.h"
#include "packages/services-sdk/Flexor/Parameters/ParameterVariant.h"

namespace game::OrbexSdk::Flexor {

// The activated remote configuration: the parameters by key.
class FlexorConfig {
public:
    FlexorConfig() = default;
    // Throws std::invalid_argument when two parameters share a key.
    explicit FlexorConfig(std::vector<Parameter> parameters);

    // The parameter's selected value; a variant holding the integer 0 for a key it does not have.
    Parameters::ParameterVariant GetValue(std::string_view key) const;
    bool HasValue(std::string_view key) const;

    std::size_t Count() const { return _parametersMap.size(); }

private:
    tsl::ordered_map<std::string, Parameter> _parametersMap;
};

}  // namespace game::OrbexSdk::Flexor
