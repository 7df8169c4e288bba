#pragma once

#include <optional>
#include <string>

namespace game::OrbexSdk::Core::DeviceProperties::Providers {

// The language (lower case) and country of the device's configured locale.
class LocalePropsProvider {
public:
    // Throws when the device facts cannot be read.
    void CollectProps();

    const std::optional<std::string>& LocaleCode() const { return _localeCode; }
    const std::optional<std::string>& CountryCode() const { return _countryCode; }

private:
    std::optional<std::string> _localeCode;
    std::optional<std::string> _countryCode;
};

}  // namespace game::OrbexSdk::Core::DeviceProperties::Providers
