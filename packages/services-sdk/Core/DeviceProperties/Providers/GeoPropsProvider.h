#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Lifetime.h"

namespace game::OrbexSdk::Core::Utils {
class JsonWebRequestWrapper;
}

namespace game::OrbexSdk::Core::DeviceProperties::Providers {

// Country code and city of the device's public address, from the geo-lookup service (a plain GET of
// its address). A failed lookup is logged at information level and leaves the values absent.
class GeoPropsProvider {
public:
    GeoPropsProvider();
    ~GeoPropsProvider();

    engine::Task<> CollectProps();

    const std::optional<std::string>& Country() const { return _country; }
    const std::optional<std::string>& City() const { return _city; }

private:
    std::optional<std::string> _country;
    std::optional<std::string> _city;
    std::shared_ptr<Utils::JsonWebRequestWrapper> _requestWrapper;
    engine::Lifetime _lifetime;  // expires with this provider, for routines still waiting
};

}  // namespace game::OrbexSdk::Core::DeviceProperties::Providers
