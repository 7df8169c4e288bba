#pragma once

#include <optional>
#include <string>

namespace game::OrbexSdk::Core::DeviceProperties::Providers {

// The app version, device type ("tablet" or "phone"), vendor, OS ("android") and OS version.
class EnvironmentPropsProvider {
public:
    // Throws when the device facts cannot be read.
    void CollectProps();

    const std::optional<std::string>& AppVersion() const { return _appVersion; }
    const std::optional<std::string>& DeviceType() const { return _deviceType; }
    const std::optional<std::string>& DeviceVendor() const { return _deviceVendor; }
    const std::optional<std::string>& OS() const { return _os; }
    const std::optional<std::string>& OSVersion() const { return _osVersion; }

    // A longer side of exactly 800 pixels with a diagonal of at least 6.5 inches is a tablet; anything
    // else a phone.
    static std::string CollectDeviceType(int width, int height, float dpi);

private:
    std::optional<std::string> _appVersion;
    std::optional<std::string> _deviceType;
    std::optional<std::string> _deviceVendor;
    std::optional<std::string> _os;
    std::optional<std::string> _osVersion;
};

}  // namespace game::OrbexSdk::Core::DeviceProperties::Providers
