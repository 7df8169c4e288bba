#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/async/Task.h"

namespace game::OrbexSdk::Core {

namespace DeviceProperties {
class DeviceProps;
}
namespace UserProperties {
class UserProps;
}

// The facade of the services SDK: the token, the initialisation state and the device and user
// properties of the process. It works on the current OrbexRuntime, which the app makes once at start
// (with its preferences store, the OrbexSettings asset and its HTTP client) and keeps for the run;
// without one, IsInitialized is false and the other calls throw std::logic_error.
//
// Initialize(token, isStrict): once initialised, logs the warning "SDK already initialized"; while a
// first call still runs, logs "Initialization already in progress" and completes at once; otherwise
// keeps the token, loads the user properties and awaits the device properties, then marks the SDK
// initialised. An error on the way fails the task and leaves the SDK "in progress" for good.
class Orbex {
public:
    static engine::Task<> Initialize(std::string token, bool isStrict);
    // The attribution SDK's user-id function, asked whenever the attribution id is read; may be set
    // before Initialize. An empty text counts as none.
    static void SetAppsFlyerIdGetter(std::function<std::string()> getter);

    static bool IsInitialized();
    static const std::optional<std::string>& Token();
    static DeviceProperties::DeviceProps& DeviceProps();
    static UserProperties::UserProps& UserProps();
};

}  // namespace game::OrbexSdk::Core
