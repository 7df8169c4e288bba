#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/async/Task.h"
#include "engine/json/JsonValue.h"
#include "packages/services-sdk/Core/DeviceProperties/Providers/DeviceIdsPropsProvider.h"
#include "packages/services-sdk/Core/DeviceProperties/Providers/EnvironmentPropsProvider.h"
#include "packages/services-sdk/Core/DeviceProperties/Providers/GeoPropsProvider.h"
#include "packages/services-sdk/Core/DeviceProperties/Providers/LocalePropsProvider.h"

namespace game::OrbexSdk::Core::DeviceProperties {

// The thirteen device properties sent with every request of the SDK. Absent until Initialize, except
// the attribution id, which asks the getter on every read.
class DeviceProps {
public:
    DeviceProps();

    // Environment, then locale, then the device ids and the geo lookup together.
    engine::Task<> Initialize(bool isStrict);
    void SetAppsFlyerIdGetter(std::function<std::string()> getter);

    std::optional<std::string> GetAppVersion() const;
    std::optional<std::string> GetDeviceType() const;
    std::optional<std::string> GetDeviceVendor() const;
    std::optional<std::string> GetOS() const;
    std::optional<std::string> GetOSVersion() const;
    std::optional<std::string> GetIDFA();
    std::optional<std::string> GetIDFV() const;
    std::optional<std::string> GetIDFM() const;
    std::string GetAFID() const;  // "" when no getter is set or it gives none
    std::optional<std::string> GetDeviceCountryCode() const;
    std::optional<std::string> GetDeviceLocaleCode() const;
    std::optional<std::string> GetCity() const;
    std::optional<std::string> GetCountry() const;

    // A new JSON object on each call, members in this order: "app_version", "device_type",
    // "device_vendor", "os", "os_version", "idfa", "idfv", "idfm", "afid", "device_country",
    // "device_locale", "geo_city", "geo_country"; absent values are null.
    engine::JsonValue GetPropsDictionary();

private:
    std::function<std::string()> _appsFlyerIdGetter;
    Providers::EnvironmentPropsProvider _environment;
    Providers::DeviceIdsPropsProvider _device;
    Providers::GeoPropsProvider _geo;
    Providers::LocalePropsProvider _locale;
};

}  // namespace game::OrbexSdk::Core::DeviceProperties
