#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "vendors/device/DeviceSimulationSettings.h"
#include "vendors/device/DisplayMetrics.h"

namespace vendors::device {

// Facts about the (simulated) device. One is current at a time (constructing one makes it current;
// destroying it restores the previous one, then cancels the requests under way: their awaiters resume
// inside the destructor with engine::OperationCanceled). The unique device id is made once and kept in
// "device-simulation.json" in the data folder.
class DeviceFacts {
public:
    // dataFolder: empty uses the application's persistent data path.
    explicit DeviceFacts(DeviceSimulationSettings settings = {}, std::string dataFolder = {});
    ~DeviceFacts();
    DeviceFacts(const DeviceFacts&) = delete;
    DeviceFacts& operator=(const DeviceFacts&) = delete;

    static DeviceFacts* Current();
    DeviceSimulationSettings& Settings();

    std::string Manufacturer() const;
    std::string Model() const;
    std::string OsRelease() const;
    std::string AppVersion() const;     // the application's version
    std::string ApplicationId() const;  // the application's id
    std::string DeviceUniqueIdentifier() const;
    std::string LanguageCode() const;  // lower-cased
    std::string CountryCode() const;
    // Read once, at the first call: from SDL when a window exists, else the settings' fixed values.
    const DisplayMetrics& GetDisplayMetrics() const;
    // The advertising id; fails with DeviceError when the settings say so.
    engine::Task<std::string> GetAdvertisingIdAsync();

private:
    class Impl;
    std::shared_ptr<Impl> _impl;
    DeviceFacts* _previous = nullptr;
};

}  // namespace vendors::device
