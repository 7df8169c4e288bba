/*
 * Indexes the resolved parameters by key and answers lookups by exact, case-sensitive match.
 */
#include "packages/services-sdk/Flexor/FlexorConfig.h"

#include <stdexcept>

namespace game::OrbexSdk::Flexor {

FlexorConfig::FlexorConfig(std::vector<Parameter> parameters) {
    for (Parameter& parameter : parameters) {
        // Copied because the call below moves the parameter, its Key included, into the map.
        std::string key = parameter.Key;
        const auto [it, added] = _parametersMap.try_emplace(std::move(key), std::move(parameter));
        if (!added) {
            throw std::invalid_argument("Duplicate remote parameter key: " + it->first);
        }
    }
}

Parameters::ParameterVariant FlexorConfig::GetValue(std::string_view key) const {
    const auto it = _parametersMap.find(std::string(key));
    if (it == _parametersMap.end()) {
        // A stored 0 looks the same as this fallback; HasValue tells the two apart.
        return Parameters::ParameterVariant(std::int32_t{0});
    }
    return it->second.SelectedVariant;
}

bool FlexorConfig::HasValue(std::string_view key) const {
    return _parametersMap.find(std::string(key)) != _parametersMap.end();
}

}  // namespace game::OrbexSdk::Flexor
