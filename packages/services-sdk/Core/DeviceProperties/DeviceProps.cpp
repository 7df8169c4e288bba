/*
 * Collects device properties from four providers and gives them out one by one or as a single JSON
 * object. Initialize fills the providers; the getters keep no copies and pass on what a provider
 * holds at that moment. GetPropsDictionary goes through the same getters, so it follows later
 * changes too.
 */
#include "packages/services-sdk/Core/DeviceProperties/DeviceProps.h"

namespace game::OrbexSdk::Core::DeviceProperties {

namespace {

// Only an absent value becomes null; a present but empty text stays a text.
engine::JsonValue OrNull(const std::optional<std::string>& value) {
    return value ? engine::JsonValue(*value) : engine::JsonValue();
}

}  // namespace

DeviceProps::DeviceProps() = default;

// The coroutine goes on using the members after it suspends, so this object must outlive the
// returned task.
engine::Task<> DeviceProps::Initialize(bool isStrict) {
    _environment.CollectProps();
    _locale.CollectProps();
    // A task runs from the moment it is called, so both are under way before the first await.
    // Awaiting the ids here would hold back the geo lookup.
    engine::Task<> ids = _device.CollectProps(isStrict);
    engine::Task<> geo = _geo.CollectProps();
    co_await ids;
    co_await geo;
}

void DeviceProps::SetAppsFlyerIdGetter(std::function<std::string()> getter) {
    _appsFlyerIdGetter = std::move(getter);
}

std::optional<std::string> DeviceProps::GetAppVersion() const {
    return _environment.AppVersion();
}
std::optional<std::string> DeviceProps::GetDeviceType() const {
    return _environment.DeviceType();
}
std::optional<std::string> DeviceProps::GetDeviceVendor() const {
    return _environment.DeviceVendor();
}
std::optional<std::string> DeviceProps::GetOS() const {
    return _environment.OS();
}
std::optional<std::string> DeviceProps::GetOSVersion() const {
    return _environment.OSVersion();
}
// Not const, unlike the other getters: reading an id that is still unknown can look for it again.
std::optional<std::string> DeviceProps::GetIDFA() {
    return _device.Idfa();
}
std::optional<std::string> DeviceProps::GetIDFV() const {
    return _device.Idfv();
}
std::optional<std::string> DeviceProps::GetIDFM() const {
    return _device.Idfm();
}
std::string DeviceProps::GetAFID() const {
    // Calling an empty std::function throws, hence the test.
    return _appsFlyerIdGetter ? _appsFlyerIdGetter() : std::string();
}
std::optional<std::string> DeviceProps::GetDeviceCountryCode() const {
    return _locale.CountryCode();
}
std::optional<std::string> DeviceProps::GetDeviceLocaleCode() const {
    return _locale.LocaleCode();
}
std::optional<std::string> DeviceProps::GetCity() const {
    return _geo.City();
}
std::optional<std::string> DeviceProps::GetCountry() const {
    return _geo.Country();
}

engine::JsonValue DeviceProps::GetPropsDictionary() {
    engine::JsonValue props = engine::JsonValue::MakeObject();
    props.Append("app_version", OrNull(GetAppVersion()));
    props.Append("device_type", OrNull(GetDeviceType()));
    props.Append("device_vendor", OrNull(GetDeviceVendor()));
    props.Append("os", OrNull(GetOS()));
    props.Append("os_version", OrNull(GetOSVersion()));
    props.Append("idfa", OrNull(GetIDFA()));
    props.Append("idfv", OrNull(GetIDFV()));
    props.Append("idfm", OrNull(GetIDFM()));
    // Without OrNull, as this one is a plain string: a missing id is sent as "" and not as null.
    props.Append("afid", GetAFID());
    props.Append("device_country", OrNull(GetDeviceCountryCode()));
    props.Append("device_locale", OrNull(GetDeviceLocaleCode()));
    props.Append("geo_city", OrNull(GetCity()));
    props.Append("geo_country", OrNull(GetCountry()));
    return props;
}

}  // namespace game::OrbexSdk::Core::DeviceProperties
