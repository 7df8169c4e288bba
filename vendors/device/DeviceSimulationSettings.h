#pragma once

#include <string>
#include "engine/json/Fields.h"

#include "vendors/device/DisplayMetrics.h"

namespace vendors::device {

// The simulated device. Read from content/configs/DeviceSimulationSettings.json in play; tests set it.
struct DeviceSimulationSettings {
    ENGINE_TYPE_NAME(DeviceSimulationSettings)
    std::string Manufacturer = "Simulated";
    std::string Model = "Catphone 1";
    std::string OsRelease = "13";
    std::string LanguageCode = "en";  // as the system reports it; read back lower-cased
    std::string CountryCode = "US";
    bool AdvertisingIdFails = false;
    std::string AdvertisingIdError = "Advertising id service unavailable";
    bool LimitAdTracking = false;  // the id is then all zeros, as the real service gives it
    // Used without a window; with one, the size comes from the screen and the density from SDL.
    DisplayMetrics Display;

    ENGINE_FIELDS(DeviceSimulationSettings);
};

}  // namespace vendors::device
