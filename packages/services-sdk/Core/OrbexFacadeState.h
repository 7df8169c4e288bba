#pragma once

#include <memory>
#include <optional>
#include <string>

#include "packages/services-sdk/Core/DeviceProperties/DeviceProps.h"
#include "packages/services-sdk/Core/OrbexRuntime.h"
#include "packages/services-sdk/Core/UserProperties/UserProps.h"

namespace game::OrbexSdk::Core {

// The state behind the static facade Orbex, one per OrbexRuntime.
struct OrbexRuntime::FacadeState {
    bool InitializationInProgress = false;
    bool IsInitialized = false;
    std::optional<std::string> Token;
    DeviceProperties::DeviceProps DeviceProps;
    UserProperties::UserProps UserProps;
};

}  // namespace game::OrbexSdk::Core
